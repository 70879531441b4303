// libFuzzer target for ParseDfm: any input either parses into a tree whose
// lines lie inside the text and whose strings are valid UTF-8, or throws
// Exception with a "name(line): problem" message. Nothing else may escape.
#include "platform/dfm/dfm_parser.h"
#include "platform/text/encoding.h"
#include "platform/text/exception.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

bool IsUtf8(const std::string& text) { return Utf32ToUtf8(Utf8ToUtf32(text)) == text; }

void CheckValue(const DfmValue& value, int lines);

void CheckProperty(const DfmProperty& property, int lines)
{
    Check(!property.name.empty());
    Check(property.line >= 1 && property.line <= property.value.line);
    CheckValue(property.value, lines);
}

void CheckValue(const DfmValue& value, int lines)
{
    Check(value.line >= 1 && value.line <= lines);
    if (value.kind == DfmValue::Kind::String)
        Check(IsUtf8(value.text));
    for (const auto& item : value.list)
        CheckValue(item, lines);
    for (const auto& item : value.items)
        for (const auto& property : item.properties)
            CheckProperty(property, lines);
}

void CheckObject(const DfmObject& object, int lines)
{
    Check(!object.name.empty() && !object.className.empty());
    Check(object.line >= 1 && object.line <= lines);
    for (const auto& property : object.properties) {
        Check(property.line >= object.line);
        CheckProperty(property, lines);
    }
    for (const auto& child : object.children) {
        Check(child.line >= object.line);
        CheckObject(child, lines);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Every line break is LF, CR or CRLF; counting both LF and CR bounds the
    // number of lines from above.
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n') +
                                           std::count(text.begin(), text.end(), '\r'));
    try {
        CheckObject(ParseDfm(text, "f.dfm"), lines);
    } catch (const Exception& e) {
        Check(e.Message.rfind("f.dfm(", 0) == 0);
        const std::size_t close = e.Message.find("): ");
        Check(close != std::string::npos && close > 6);
        const int line = std::atoi(e.Message.c_str() + 6);
        Check(line >= 1 && line <= lines);
    }
    return 0;
}

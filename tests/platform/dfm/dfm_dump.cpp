#include "dfm_dump.h"

#include <charconv>
#include <cstdio>

namespace {

std::string Hex(unsigned char byte)
{
    char buffer[4];
    std::snprintf(buffer, sizeof buffer, "%02X", byte);
    return buffer;
}

// Control bytes are shown as \xNN; UTF-8 text stays as it is.
std::string QuoteText(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            out += "\\x" + Hex(byte);
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out + "\"";
}

std::string DumpValue(const DfmValue& value);

std::string DumpProperty(const DfmProperty& property)
{
    std::string out = property.name + "@" + std::to_string(property.line) + " = " + DumpValue(property.value);
    if (property.value.line != property.line)
        out += " @" + std::to_string(property.value.line);
    return out;
}

std::string DumpValue(const DfmValue& value)
{
    switch (value.kind) {
    case DfmValue::Kind::Integer:
        return "int " + std::to_string(value.integer);
    case DfmValue::Kind::Float: {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value.real);
        return "float " + std::string(buffer, result.ptr);
    }
    case DfmValue::Kind::String:
        return "str " + QuoteText(value.text);
    case DfmValue::Kind::Identifier:
        return "id " + value.text;
    case DfmValue::Kind::Set: {
        std::string out = "set [";
        for (std::size_t i = 0; i < value.set.size(); ++i)
            out += (i ? ", " : "") + value.set[i];
        return out + "]";
    }
    case DfmValue::Kind::List: {
        std::string out = "list (";
        for (std::size_t i = 0; i < value.list.size(); ++i)
            out += (i ? ", " : "") + DumpValue(value.list[i]) + " @" + std::to_string(value.list[i].line);
        return out + ")";
    }
    case DfmValue::Kind::Binary: {
        std::string out = "bin {";
        for (const char c : value.text)
            out += Hex(static_cast<unsigned char>(c));
        return out + "}";
    }
    case DfmValue::Kind::Collection: {
        std::string out = "coll <";
        for (std::size_t i = 0; i < value.items.size(); ++i) {
            out += (i ? ", " : "") + std::string("item@") + std::to_string(value.items[i].line) + " {";
            const auto& properties = value.items[i].properties;
            for (std::size_t p = 0; p < properties.size(); ++p)
                out += (p ? "; " : "") + DumpProperty(properties[p]);
            out += "}";
        }
        return out + ">";
    }
    }
    return "?";
}

const char* Keyword(DfmObject::Kind kind)
{
    switch (kind) {
    case DfmObject::Kind::Object:
        return "object";
    case DfmObject::Kind::Inherited:
        return "inherited";
    case DfmObject::Kind::Inline:
        return "inline";
    }
    return "?";
}

void DumpObject(const DfmObject& object, const std::string& indent, std::string& out)
{
    out += indent + Keyword(object.kind) + " " + object.name + ": " + object.className + " @" +
           std::to_string(object.line) + "\n";
    for (const auto& property : object.properties)
        out += indent + "  " + DumpProperty(property) + "\n";
    for (const auto& child : object.children)
        DumpObject(child, indent + "  ", out);
    out += indent + "end\n";
}

} // namespace

std::string DumpDfm(const DfmObject& object)
{
    std::string out;
    DumpObject(object, "", out);
    return out;
}

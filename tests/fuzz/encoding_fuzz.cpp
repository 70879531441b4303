// libFuzzer target for the AnsiString conversions. Any bytes decode as ANSI
// without crashing, one character per AnsiCharSize step; any bytes read as
// UTF-8 come back unchanged through ANSI once each byte that is not UTF-8
// has become U+FFFD (so valid UTF-8 comes back whole); and the same bytes taken as
// code points (every scalar value reachable) survive UTF-32 -> UTF-8 -> ANSI
// -> UTF-8 -> UTF-32.
#include "platform/text/encoding.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

void CheckAnsi(std::string_view bytes)
{
    const std::u32string text = AnsiToUtf32(bytes);
    Check(AnsiToUtf8(bytes) == Utf32ToUtf8(text));
    std::size_t characters = 0;
    for (std::size_t pos = 0; pos < bytes.size(); ++characters) {
        const std::size_t size = AnsiCharSize(bytes, pos);
        Check(size == 1 || size == 2 || size == 4);
        Check(pos + size <= bytes.size());
        pos += size;
    }
    Check(characters == text.size());
    // What decoded writes back as the same bytes, except where a byte did not
    // decode or GB18030's pair for the euro sign stood.
    if (text.find(U'\uFFFD') == std::u32string::npos && bytes.find("\xA2\xE3") == std::string_view::npos)
        Check(Utf32ToAnsi(text) == bytes);
}

void CheckUtf8(std::string_view bytes)
{
    const std::u32string text = Utf8ToUtf32(bytes);
    const std::string clean = Utf32ToUtf8(text);
    // At most one U+FFFD (three bytes) for each byte read.
    Check(text.size() <= bytes.size());
    Check(clean.size() <= 3 * bytes.size());
    Check(Utf8ToUtf32(clean) == text);
    if (text.find(U'\uFFFD') == std::u32string::npos)
        Check(clean == bytes);
    const AnsiString ansi = Utf8ToAnsi(bytes);
    Check(ansi == Utf32ToAnsi(text));
    Check(AnsiToUtf8(ansi) == clean);
}

void CheckCodePoints(const std::uint8_t* data, std::size_t size)
{
    std::u32string text;
    for (std::size_t i = 0; i + 3 < size; i += 4) {
        std::uint32_t value;
        std::memcpy(&value, data + i, 4);
        const char32_t cp = value % 0x110000;
        if (cp < 0xD800 || cp > 0xDFFF)
            text.push_back(cp);
    }
    const std::string utf8 = Utf32ToUtf8(text);
    Check(Utf8ToUtf32(utf8) == text);
    const AnsiString ansi = Utf8ToAnsi(utf8);
    Check(ansi == Utf32ToAnsi(text));
    Check(AnsiToUtf8(ansi) == utf8);
    Check(AnsiToUtf32(ansi) == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckAnsi(bytes);
    CheckUtf8(bytes);
    CheckCodePoints(data, size);
    return 0;
}

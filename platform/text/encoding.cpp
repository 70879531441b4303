#include "platform/text/encoding.h"

#include "platform/text/ansi_char.h"
#include "platform/text/utf8_char.h"

#include <cstdint>
#include <cstring>

namespace {

// Length of the run of ASCII bytes that starts at `p`, eight at a time.
std::size_t AsciiRun(const unsigned char* p, const unsigned char* end)
{
    const unsigned char* q = p;
    for (std::uint64_t word; end - q >= 8; q += 8) {
        std::memcpy(&word, q, 8);
        if (word & 0x8080808080808080u)
            break;
    }
    while (q < end && *q < 0x80)
        ++q;
    return static_cast<std::size_t>(q - p);
}

const unsigned char* Bytes(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

// Readers: each hands a sink the text's long runs of ASCII (sink.Ascii) and
// its other characters (sink.Char), in order.

// Reads the ASCII at `p` (there is at least one byte): a run of eight or
// more at once, a shorter one byte by byte. Returns where it stopped.
template <typename Sink>
const unsigned char* ReadAscii(const unsigned char* p, const unsigned char* end, Sink& sink)
{
    const std::size_t run = AsciiRun(p, end);
    if (run >= 8) {
        sink.Ascii(p, run);
        return p + run;
    }
    for (const unsigned char* stop = p + run; p < stop; ++p)
        sink.Char(*p);
    return p;
}

template <typename Sink>
void ReadAnsi(std::string_view ansi, Sink& sink)
{
    const unsigned char* p = Bytes(ansi);
    const unsigned char* end = p + ansi.size();
    while (p < end) {
        if (*p < 0x80) {
            p = ReadAscii(p, end, sink);
            continue;
        }
        const CharRead read = ReadAnsiChar(p, static_cast<std::size_t>(end - p));
        sink.Char(read.codePoint);
        p += read.size;
    }
}

template <typename Sink>
void ReadUtf8(std::string_view utf8, Sink& sink)
{
    const unsigned char* p = Bytes(utf8);
    const unsigned char* end = p + utf8.size();
    while (p < end) {
        if (*p < 0x80) {
            p = ReadAscii(p, end, sink);
            continue;
        }
        // A byte that starts no well-formed sequence reads as U+FFFD of
        // size 1, as ReadAnsiChar reads a byte that starts no character.
        const CharRead read = ReadUtf8Char(p, static_cast<std::size_t>(end - p));
        if (read.size == 0) {
            sink.Char(U'\uFFFD');
            ++p;
            continue;
        }
        sink.Char(read.codePoint);
        p += read.size;
    }
}

template <typename Sink>
void ReadUtf32(std::u32string_view text, Sink& sink)
{
    for (const char32_t cp : text)
        if (IsScalarValue(cp))
            sink.Char(cp);
}

// Output formats: the string they make, how many units a character takes,
// how to write one and how to copy a run of ASCII.

struct AnsiFormat {
    using String = std::string;
    static std::size_t Size(char32_t cp) { return AnsiSize(cp); }
    static char* Write(char32_t cp, char* out) { return WriteAnsiChar(cp, out); }
    static char* Copy(const unsigned char* ascii, std::size_t n, char* out)
    {
        std::memcpy(out, ascii, n);
        return out + n;
    }
};

struct Utf8Format {
    using String = std::string;
    static std::size_t Size(char32_t cp) { return Utf8Size(cp); }
    static char* Write(char32_t cp, char* out) { return WriteUtf8Char(cp, out); }
    static char* Copy(const unsigned char* ascii, std::size_t n, char* out) { return AnsiFormat::Copy(ascii, n, out); }
};

struct Utf32Format {
    using String = std::u32string;
    static std::size_t Size(char32_t) { return 1; }
    static char32_t* Write(char32_t cp, char32_t* out)
    {
        *out = cp;
        return out + 1;
    }
    static char32_t* Copy(const unsigned char* ascii, std::size_t n, char32_t* out)
    {
        for (std::size_t i = 0; i < n; ++i)
            out[i] = ascii[i];
        return out + n;
    }
};

template <typename Format>
struct Measure {
    std::size_t size = 0;
    void Ascii(const unsigned char*, std::size_t n) { size += n; }
    void Char(char32_t cp) { size += Format::Size(cp); }
};

template <typename Format>
struct Write {
    typename Format::String::value_type* out;
    void Ascii(const unsigned char* ascii, std::size_t n) { out = Format::Copy(ascii, n, out); }
    void Char(char32_t cp) { out = Format::Write(cp, out); }
};

// Reads `input` twice: once to measure the output, once to write it into a
// string allocated at exactly that size.
template <typename Format, typename Input, typename Read>
typename Format::String Convert(Input input, Read read)
{
    Measure<Format> measure;
    read(input, measure);
    typename Format::String output(measure.size, 0);
    Write<Format> write{output.data()};
    read(input, write);
    return output;
}

// The readers as objects that Convert can call with either sink.
constexpr auto kAnsi = [](std::string_view in, auto& sink) { ReadAnsi(in, sink); };
constexpr auto kUtf8 = [](std::string_view in, auto& sink) { ReadUtf8(in, sink); };
constexpr auto kUtf32 = [](std::u32string_view in, auto& sink) { ReadUtf32(in, sink); };

}  // namespace

std::u32string AnsiToUtf32(std::string_view ansi)
{
    return Convert<Utf32Format>(ansi, kAnsi);
}

std::string AnsiToUtf8(std::string_view ansi)
{
    return Convert<Utf8Format>(ansi, kAnsi);
}

AnsiString Utf32ToAnsi(std::u32string_view text)
{
    return Convert<AnsiFormat>(text, kUtf32);
}

AnsiString Utf8ToAnsi(std::string_view utf8)
{
    return Convert<AnsiFormat>(utf8, kUtf8);
}

std::u32string Utf8ToUtf32(std::string_view utf8)
{
    return Convert<Utf32Format>(utf8, kUtf8);
}

std::string Utf32ToUtf8(std::u32string_view text)
{
    return Convert<Utf8Format>(text, kUtf32);
}

std::size_t ValidUtf8Length(std::string_view text)
{
    const unsigned char* begin = Bytes(text);
    const unsigned char* end = begin + text.size();
    const unsigned char* p = begin;
    while (p < end) {
        const std::size_t size = *p < 0x80 ? 1 : ReadUtf8Char(p, static_cast<std::size_t>(end - p)).size;
        if (size == 0)
            break;
        p += size;
    }
    return static_cast<std::size_t>(p - begin);
}

std::size_t AnsiCharSize(std::string_view ansi, std::size_t pos)
{
    if (pos >= ansi.size())
        return 0;
    return ReadAnsiChar(Bytes(ansi) + pos, ansi.size() - pos).size;
}

#include "platform/text/encoding.h"

#include <cerrno>
#include <iconv.h>
#include <memory>
#include <stdexcept>

namespace {

constexpr char kAnsiCharset[] = "GB18030";
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr char kUtf32Charset[] = "UTF-32LE";
#else
constexpr char kUtf32Charset[] = "UTF-32BE";
#endif

struct IconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using Converter = std::unique_ptr<void, IconvCloser>;

Converter Open(const char* to, const char* from)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    return Converter(cd);
}

// Converts `input` with `cd`. On a sequence that does not convert, calls
// `onBad(output)` and skips `badStep` bytes of input.
template <typename OnBad>
std::string Convert(iconv_t cd, std::string_view input, std::size_t badStep, OnBad onBad)
{
    std::string output;
    output.resize(input.size() * 4 + 16);
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    std::size_t used = 0;
    while (inLeft > 0) {
        char* out = output.data() + used;
        std::size_t outLeft = output.size() - used;
        const std::size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
        used = output.size() - outLeft;
        if (rc != static_cast<std::size_t>(-1))
            break;
        if (errno == E2BIG) {
            output.resize(output.size() * 2);
            continue;
        }
        // EILSEQ or EINVAL (a truncated sequence at the end).
        output.resize(used);
        onBad(output);
        used = output.size();
        output.resize(std::max(output.size() * 2, used + inLeft * 4 + 16));
        const std::size_t step = std::min(badStep, inLeft);
        in += step;
        inLeft -= step;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    output.resize(used);
    return output;
}

void AppendUtf32(std::string& out, char32_t c)
{
    out.append(reinterpret_cast<const char*>(&c), sizeof c);
}

} // namespace

std::u32string AnsiToUtf32(std::string_view ansi)
{
    const Converter cd = Open(kUtf32Charset, kAnsiCharset);
    const std::string bytes =
        Convert(static_cast<iconv_t>(cd.get()), ansi, 1, [](std::string& out) { AppendUtf32(out, U'\uFFFD'); });
    return std::u32string(reinterpret_cast<const char32_t*>(bytes.data()), bytes.size() / sizeof(char32_t));
}

std::string AnsiToUtf8(std::string_view ansi)
{
    return Utf32ToUtf8(AnsiToUtf32(ansi));
}

AnsiString Utf32ToAnsi(std::u32string_view text)
{
    const Converter cd = Open(kAnsiCharset, kUtf32Charset);
    const std::string_view bytes(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char32_t));
    return Convert(static_cast<iconv_t>(cd.get()), bytes, sizeof(char32_t), [](std::string&) {});
}

AnsiString Utf8ToAnsi(std::string_view utf8)
{
    return Utf32ToAnsi(Utf8ToUtf32(utf8));
}

std::u32string Utf8ToUtf32(std::string_view utf8)
{
    const Converter cd = Open(kUtf32Charset, "UTF-8");
    const std::string bytes = Convert(static_cast<iconv_t>(cd.get()), utf8, 1, [](std::string&) {});
    return std::u32string(reinterpret_cast<const char32_t*>(bytes.data()), bytes.size() / sizeof(char32_t));
}

std::string Utf32ToUtf8(std::u32string_view text)
{
    const Converter cd = Open("UTF-8", kUtf32Charset);
    const std::string_view bytes(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char32_t));
    return Convert(static_cast<iconv_t>(cd.get()), bytes, sizeof(char32_t), [](std::string&) {});
}

std::size_t AnsiCharSize(std::string_view ansi, std::size_t pos)
{
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(ansi[k]); };
    const std::size_t left = ansi.size() - pos;
    if (left == 0)
        return 0;
    const unsigned char lead = at(pos);
    if (lead < 0x81 || lead == 0xFF || left < 2)
        return 1;
    const unsigned char second = at(pos + 1);
    if ((second >= 0x40 && second <= 0x7E) || (second >= 0x80 && second <= 0xFE))
        return 2;
    if (second >= 0x30 && second <= 0x39 && left >= 4) {
        const unsigned char third = at(pos + 2), fourth = at(pos + 3);
        if (third >= 0x81 && third <= 0xFE && fourth >= 0x30 && fourth <= 0x39)
            return 4;
    }
    return 1;
}

#include "bench/iconv_gb18030.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <memory>
#include <stdexcept>

namespace iconv_gb18030 {

namespace {

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr char kUtf32[] = "UTF-32LE";
#else
constexpr char kUtf32[] = "UTF-32BE";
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

// Converts `input`; on a sequence that does not convert, calls onBad(output)
// and skips `badStep` bytes of input.
template <typename OnBad>
std::string Convert(const Converter& converter, std::string_view input, std::size_t badStep, OnBad onBad)
{
    const auto cd = static_cast<iconv_t>(converter.get());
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

std::u32string FromBytes(const std::string& bytes)
{
    return std::u32string(reinterpret_cast<const char32_t*>(bytes.data()), bytes.size() / sizeof(char32_t));
}

std::string_view AsBytes(std::u32string_view text)
{
    return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char32_t)};
}

}  // namespace

std::u32string AnsiToUtf32(std::string_view ansi)
{
    const char32_t replacement = U'\uFFFD';
    return FromBytes(Convert(Open(kUtf32, "GB18030"), ansi, 1, [&](std::string& out) {
        out.append(reinterpret_cast<const char*>(&replacement), sizeof replacement);
    }));
}

std::string AnsiToUtf8(std::string_view ansi)
{
    return Convert(Open("UTF-8", kUtf32), AsBytes(AnsiToUtf32(ansi)), sizeof(char32_t), [](std::string&) {});
}

std::string Utf8ToAnsi(std::string_view utf8)
{
    const std::u32string text = FromBytes(Convert(Open(kUtf32, "UTF-8"), utf8, 1, [](std::string&) {}));
    return Convert(Open("GB18030", kUtf32), AsBytes(text), sizeof(char32_t), [](std::string&) {});
}

}  // namespace iconv_gb18030

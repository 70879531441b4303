#include "cipher/hex.h"

#include <array>

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

// Value of a hex digit, or -1 for any other byte.
int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

std::string BinToHexStr(const std::uint8_t* data, std::int32_t length)
{
    if (length <= 0)
        return {};
    std::string text(static_cast<std::size_t>(length) * 2, '\0');
    // Through a local pointer and byte: a char store may alias the string's
    // own pointer and the input, and gcc would load both again per digit.
    char* out = text.data();
    for (std::int32_t n = 0; n < length; ++n) {
        const std::uint8_t byte = data[n];
        *out++ = kDigits[byte >> 4];
        *out++ = kDigits[byte & 0x0F];
    }
    return text;
}

std::string HexStrToBin(const std::string& text)
{
    if (text.empty())
        return {};
    std::array<std::uint8_t, kHexDecodeLimit> buffer{};
    std::size_t count = 0;
    std::size_t pos = 0;
    while (count < buffer.size() && pos < text.size()) {
        const int high = DigitValue(text[pos]);
        if (high < 0)
            break;
        // The end of the text counts as a non-digit: a lone last digit is dropped.
        const int low = pos + 1 < text.size() ? DigitValue(text[pos + 1]) : -1;
        if (low < 0)
            break;
        buffer[count++] = static_cast<std::uint8_t>(high * 16 + low);
        pos += 2;
    }
    return std::string(reinterpret_cast<const char*>(buffer.data()), count);
}

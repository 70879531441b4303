// libFuzzer target for HexStrToBin: checks the decoder's invariants on any
// input text.
#include "cipher/hex.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace {

bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// The longest prefix made of whole pairs of hex digits, capped at 512 pairs.
std::string ValidPrefix(const std::string& text)
{
    std::size_t pos = 0;
    while (pos + 1 < text.size() && pos < 1024 && IsHexDigit(text[pos]) && IsHexDigit(text[pos + 1]))
        pos += 2;
    return text.substr(0, pos);
}

std::string Upper(std::string s)
{
    for (auto& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string bytes = HexStrToBin(text);
    Check(bytes.size() <= 512);
    Check(bytes.size() <= text.size() / 2);
    const std::string again =
        BinToHexStr(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<std::int32_t>(bytes.size()));
    Check(again == Upper(ValidPrefix(text)));
    return 0;
}

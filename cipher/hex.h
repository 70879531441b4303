// Hexadecimal text form of cipher bytes: two upper-case digits per byte,
// high nibble first, no separators.
#pragma once

#include <cstdint>
#include <string>

// Most bytes one HexStrToBin call yields.
inline constexpr std::int32_t kHexDecodeLimit = 512;

// Returns exactly 2 * length upper-case digits; empty for length <= 0.
std::string BinToHexStr(const std::uint8_t* data, std::int32_t length);

// Decodes pairs of hex digits (either case) from the start of `text`,
// stopping at the first pair that is not two digits (a lone trailing digit
// counts as such) or after kHexDecodeLimit bytes. Zero bytes are kept and
// counted; the result's size is the number of bytes decoded.
std::string HexStrToBin(const std::string& text);

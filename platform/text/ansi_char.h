// One character of an AnsiString: reading its byte form, writing one. The
// mapping is described in encoding.h; its tables in ansi_code_tables.h.
#pragma once

#include "platform/text/ansi_code_tables.h"
#include "platform/text/char_read.h"

#include <cstddef>
#include <cstdint>

// The BMP character with the four-byte linear index `index` (below
// ansi_tables::kBmpFourByteCount); 0 when that code is unassigned.
char32_t BmpCodePointOfFourBytes(std::uint32_t index);

// The four-byte linear index of a BMP scalar value that has no short form.
std::uint32_t FourByteIndexOfBmp(char32_t cp);

// The one- or two-byte form of a code point in U+0080-U+FFFF, as stored in
// ansi_tables::kShortFormPages.
[[gnu::always_inline]] inline std::uint16_t ShortFormOf(char32_t cp)
{
    return ansi_tables::kShortFormPages[ansi_tables::kShortFormPageOf[cp >> 8]][cp & 0xFF];
}

// Reads the character that starts `bytes` (left > 0 bytes). A byte that does
// not start a character that fits in `left` reads as U+FFFD of size 1.
[[gnu::always_inline]] inline CharRead ReadAnsiChar(const unsigned char* bytes, std::size_t left)
{
    constexpr CharRead kUndecodable{U'\uFFFD', 1};
    const unsigned b0 = bytes[0];
    if (b0 < 0x80)
        return {b0, 1};
    if (b0 == 0x80)
        return {ansi_tables::kByte80CodePoint, 1};
    if (b0 == 0xFF || left < 2)
        return kUndecodable;
    const unsigned b1 = bytes[1];
    if (b1 >= ansi_tables::kFirstTrail) {
        const char32_t cp = ansi_tables::kPairToCodePoint[(b0 - ansi_tables::kFirstLead) * ansi_tables::kTrailSlots +
                                                          (b1 - ansi_tables::kFirstTrail)];
        return cp != 0 ? CharRead{cp, 2} : kUndecodable;
    }
    const auto digit = [](unsigned byte) { return byte >= 0x30 && byte <= 0x39; };
    if (digit(b1) && left >= 4 && bytes[2] >= 0x81 && bytes[2] <= 0xFE && digit(bytes[3])) {
        const std::uint32_t index = ((b0 - 0x81) * 10 + (b1 - 0x30)) * 1260 + (bytes[2] - 0x81) * 10 + (bytes[3] - 0x30);
        char32_t cp = 0;
        if (index < ansi_tables::kBmpFourByteCount)
            cp = BmpCodePointOfFourBytes(index);
        else if (index >= ansi_tables::kSupplementaryFirstIndex && index - ansi_tables::kSupplementaryFirstIndex < 0x100000)
            cp = 0x10000 + (index - ansi_tables::kSupplementaryFirstIndex);
        if (cp != 0)
            return {cp, 4};
    }
    return kUndecodable;
}

// Bytes of the form of `cp`; 0 for a surrogate or a value past U+10FFFF.
[[gnu::always_inline]] inline std::size_t AnsiSize(char32_t cp)
{
    if (cp < 0x80)
        return 1;
    if (cp < 0x10000) {
        const std::uint16_t form = ShortFormOf(cp);
        if (form != 0)
            return form < 0x100 ? 1 : 2;
        return cp >= 0xD800 && cp <= 0xDFFF ? 0 : 4;
    }
    return cp <= 0x10FFFF ? 4 : 0;
}

// Writes the form of the scalar value `cp` at `out` and returns its end.
[[gnu::always_inline]] inline char* WriteAnsiChar(char32_t cp, char* out)
{
    const auto put = [&out](unsigned byte) { *out++ = static_cast<char>(byte); };
    if (cp < 0x80) {
        put(cp);
        return out;
    }
    std::uint32_t index;
    if (cp < 0x10000) {
        const std::uint16_t form = ShortFormOf(cp);
        if (form >= 0x100) {
            put(form >> 8);
            put(form & 0xFF);
            return out;
        }
        if (form != 0) {
            put(form);
            return out;
        }
        index = FourByteIndexOfBmp(cp);
    } else {
        index = ansi_tables::kSupplementaryFirstIndex + (cp - 0x10000);
    }
    put(0x81 + index / 12600);
    put(0x30 + index / 1260 % 10);
    put(0x81 + index / 10 % 126);
    put(0x30 + index % 10);
    return out;
}

// The tables behind the AnsiString byte forms (see encoding.h for the
// mapping they hold). ansi_table_generator writes their contents at build
// time from glibc's iconv; this header is their layout.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ansi_tables {

// Two-byte characters: a lead byte 81-FE and a trail byte 40-7E or 80-FE,
// stored at [(lead - 81h) * 192 + trail - 40h]. The slots of trails 7F and
// FF, which are not trails, hold 0, as would a pair that did not decode.
constexpr unsigned kFirstLead = 0x81;
constexpr unsigned kFirstTrail = 0x40;
constexpr unsigned kTrailSlots = 192;
constexpr unsigned kPairSlots = 126 * kTrailSlots;
extern const char16_t kPairToCodePoint[kPairSlots];

// The only single byte above ASCII that decodes (the euro sign at 0x80).
extern const char16_t kByte80CodePoint;

// Four-byte characters b1 b2 b3 b4 (b1, b3 in 81-FE; b2, b4 in 30-39) are
// counted by their linear index ((b1-81h)*10 + b2-30h)*1260 + (b3-81h)*10 + b4-30h.
// Indices below kBmpFourByteCount are BMP characters, listed as runs where
// consecutive indices hold consecutive code points. Supplementary characters
// are U+10000 onwards from kSupplementaryFirstIndex, one index each.
constexpr std::uint32_t kBmpFourByteCount = 39420;
constexpr std::uint32_t kSupplementaryFirstIndex = 189000;

struct FourByteRun {
    std::uint16_t firstIndex;
    std::uint16_t firstCodePoint;
    std::uint16_t count;
};
extern const FourByteRun kFourByteRuns[];  // ascending by firstIndex
extern const std::size_t kFourByteRunCount;
// Positions in kFourByteRuns, ascending by firstCodePoint.
extern const std::uint16_t kRunsByCodePoint[];

// Where to start looking for a run: for each block of kIndexBlock indices,
// the last run that starts at or before the block; for each block of
// kCodePointBlock code points from U+0000, the last position in
// kRunsByCodePoint whose run starts at or before it (0 before the first).
constexpr unsigned kIndexBlock = 64;
constexpr unsigned kCodePointBlock = 64;
extern const std::uint8_t kRunOfIndexBlock[(kBmpFourByteCount + kIndexBlock - 1) / kIndexBlock];
extern const std::uint8_t kRunsByCodePointOfBlock[0x10000 / kCodePointBlock];

// The one- or two-byte form of each BMP code point from U+0080, in pages of
// 256: 0x0080 for the single byte 0x80, lead << 8 | trail for a pair, 0 where
// the code point has none (a four-byte character, or a surrogate).
// kShortFormPages[kShortFormPageOf[cp >> 8]][cp & 0xFF].
extern const std::uint8_t kShortFormPageOf[256];
extern const std::uint16_t kShortFormPages[][256];

}  // namespace ansi_tables

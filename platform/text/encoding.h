// Conversions between the framework's AnsiString and Unicode. Used only at
// the framework's edges: drawing, typed text, clipboard, titles.
//
// An AnsiString holds code page 936, extended by GB18030 so that every
// Unicode character has a byte form:
// - A character that code page 936 holds is written exactly as that table
//   has it (glibc's "CP936"): ASCII as itself, the euro sign as the single
//   byte 0x80, the rest as pairs (lead 81-FE, trail 40-7E or 80-FE).
// - Any other character is written as GB18030 (as revised in 2022) writes
//   it. For most that is a four-byte sequence (81-FE, 30-39, 81-FE, 30-39);
//   about 2,100 have a pair in GB18030 that code page 936 leaves unused and
//   no four-byte form, and keep that pair: the user-defined areas
//   (AAA1-AFFE, F8A1-FEFE, A140-A7A0 for U+E000-U+E765), the rest of GBK's
//   private-use code points, and characters GB18030 added there (A8BC for
//   U+1E3F, A6D9 for U+FE10, FE59 for U+9FB4, FE55 for U+3473, ...).
// - The 24 private-use code points that glibc 2.36's GB18030 cannot write
//   get the forms GB18030-2022 gives them: U+E78D-U+E796 the four-byte
//   codes 84 31 82 36 to 84 31 83 35 (U+E78E and U+E78F crosswise: 84 31 82
//   38 and 84 31 82 37); U+E81E, U+E826, U+E82B, U+E82C, U+E832, U+E843,
//   U+E854, U+E864 the four-byte codes 82 35 90 37 to 82 35 91 34 in that
//   order; U+E816, U+E817, U+E818, U+E831, U+E83B, U+E855 GBK's pairs FE51,
//   FE52, FE53, FE6C, FE76, FE91 (whose ideographs U+20087, U+20089,
//   U+200CC, U+215D7, U+2298F, U+241FE keep their four-byte codes).
// Decoding is the reverse, with one addition: the pair A2E3, GB18030's euro
// sign, also reads as U+20AC (which is written back as 0x80).
//
// The tables are generated at build time from glibc's iconv
// (ansi_table_generator.cpp); conversions are linear and allocate their
// output once, at its exact size.
#pragma once

#include "platform/text/ansi_string.h"

#include <cstddef>
#include <string>
#include <string_view>

// Bytes that do not decode become U+FFFD, one per byte that is skipped.
std::u32string AnsiToUtf32(std::string_view ansi);
std::string AnsiToUtf8(std::string_view ansi);

// Every Unicode scalar value has a byte form. Malformed UTF-8 reads as
// U+FFFD, one for each byte that starts no well-formed sequence (a stray
// continuation byte, an overlong form, a surrogate, a value past U+10FFFF,
// a sequence cut short), by the rule AnsiToUtf32 follows for bytes that do
// not decode; so text that is not all UTF-8 keeps a mark where it was not.
// Surrogate code points in UTF-32 are dropped.
AnsiString Utf32ToAnsi(std::u32string_view text);
AnsiString Utf8ToAnsi(std::string_view utf8);

std::u32string Utf8ToUtf32(std::string_view utf8);
std::string Utf32ToUtf8(std::u32string_view text);

// Bytes of the longest prefix of `text` that is well-formed UTF-8 (what the
// conversions above read as characters, before the first U+FFFD they make
// of a malformed byte): the whole size when the text is UTF-8.
std::size_t ValidUtf8Length(std::string_view text);
inline bool IsValidUtf8(std::string_view text) { return ValidUtf8Length(text) == text.size(); }

// Byte length (1, 2 or 4) of the character that starts at `pos` in `ansi`:
// the bytes AnsiToUtf32 reads for that one character, so a byte it skips as
// U+FFFD counts as 1. 0 at or past the end.
std::size_t AnsiCharSize(std::string_view ansi, std::size_t pos);

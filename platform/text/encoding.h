// Conversions between the framework's AnsiString (code page 936, extended
// to GB18030 so every Unicode character has a byte form) and Unicode. Used
// only at the framework's edges: drawing, typed text, clipboard, titles.
#pragma once

#include "platform/text/ansi_string.h"

#include <cstddef>
#include <string>
#include <string_view>

// Bytes that do not decode become U+FFFD, one per byte that is skipped.
std::u32string AnsiToUtf32(std::string_view ansi);
std::string AnsiToUtf8(std::string_view ansi);

// Every Unicode scalar value has a byte form; invalid UTF-8 sequences and
// surrogate code points are dropped.
AnsiString Utf32ToAnsi(std::u32string_view text);
AnsiString Utf8ToAnsi(std::string_view utf8);

std::u32string Utf8ToUtf32(std::string_view utf8);
std::string Utf32ToUtf8(std::u32string_view text);

// Byte length (1, 2 or 4) of the character that starts at `pos` in `ansi`,
// never reaching past the end; a malformed sequence counts as one byte.
std::size_t AnsiCharSize(std::string_view ansi, std::size_t pos);

// Character offsets over AnsiString text, as assistive technologies count:
// one per character, whatever its bytes in code page 936 (1, 2, or the four
// of GB18030), each byte that does not decode one character of its own, as
// AnsiToUtf32 reads it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Characters in the bytes [0, bytePos) of `ansi`; a position inside a
// character counts that character.
int AnsiCharIndex(std::string_view ansi, std::size_t bytePos);
// The byte offset where character `index` starts; clamped to [0, size].
std::size_t AnsiByteOffset(std::string_view ansi, int index);

// Characters [start, end).
struct CharRange {
    int start = 0;
    int end = 0;
};
// The word that holds character `index` (the last word when `index` is at
// or past the end), cut as the edit's word moves cut the text: from the
// word's start to the start of the next, so it takes the spaces after it.
CharRange AnsiWordAt(std::string_view ansi, int index);
// The same in bytes, for the character that starts at byte `pos`; costs the
// word, not the text before it.
struct ByteRange {
    std::size_t start = 0;
    std::size_t end = 0;
};
ByteRange AnsiWordBytesAt(std::string_view ansi, std::size_t pos);

// One change of a text, as the characters taken out and put in at one place.
struct TextChange {
    int position = 0;
    std::u32string removed;
    std::u32string inserted;
};
// The smallest such change that turns `before` into `after`.
TextChange DiffText(std::string_view before, std::string_view after);

// Where each character of an edit's text lies along its line: the text as
// Unicode characters, the byte offset of each in the AnsiString, and the
// pen position before each. Built once per text change, so that placing the
// caret, hit-testing a click and finding the visible part stay cheap for a
// megabyte of text.
#pragma once

#include "platform/text/ansi_string.h"

#include <cstddef>
#include <string>
#include <vector>

namespace gfx {
class Font;
}

class EditLayout {
public:
    void Build(const AnsiString& text, const gfx::Font& font);

    std::size_t Count() const { return chars_.size(); }
    const std::u32string& Chars() const { return chars_; }
    // Pixels from the start of the line to character `index` (0 .. Count()).
    long long XOfIndex(std::size_t index) const { return prefix_[index]; }
    // Byte offset of character `index` (0 .. Count()).
    std::size_t ByteOfIndex(std::size_t index) const { return bytes_[index]; }
    // The character that starts at or after byte offset `byte`.
    std::size_t IndexOfByte(std::size_t byte) const;
    long long XOfByte(std::size_t byte) const { return prefix_[IndexOfByte(byte)]; }
    // The character boundary nearest to pixel `x` (from the line's start).
    std::size_t IndexNearest(long long x) const;
    // The first character whose right edge lies past `x`.
    std::size_t FirstEndingAfter(long long x) const;

private:
    std::u32string chars_;
    std::vector<std::size_t> bytes_;  // Count() + 1 entries
    std::vector<long long> prefix_;   // Count() + 1 entries
};

// Character boundaries in an AnsiString (code page 936 / GB18030 bytes) for
// the edit control: every caret position and selection end lies on one.
// Boundaries are those of reading the text from its start with AnsiCharSize.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// Start of the character that holds the byte at `pos`: `pos` itself when it
// is a boundary; text.size() for `pos` at or past the end.
std::size_t AnsiCharStart(std::string_view text, std::size_t pos);

// The boundary after the boundary `pos`; text.size() at or past the end.
std::size_t AnsiNextCharPos(std::string_view text, std::size_t pos);

// The boundary before `pos` (which need not be a boundary); 0 at the start.
std::size_t AnsiPrevCharPos(std::string_view text, std::size_t pos);

// Steps backwards over character starts from a position. Going back from a
// position one character at a time with AnsiPrevCharPos can cost a look back
// over a whole run of multi-byte characters per step; this walk reads each
// stretch of text once, so going back over n bytes costs O(n).
class AnsiBackwardWalk {
public:
    AnsiBackwardWalk(std::string_view text, std::size_t pos);

    std::size_t Pos() const { return pos_; }
    bool AtStart() const { return pos_ == 0; }
    // The previous boundary, without moving; 0 at the start.
    std::size_t Peek();
    // Moves to the previous boundary; returns false (and stays) at the start.
    bool Step();

private:
    std::string_view text_;
    std::size_t pos_;
    std::vector<std::size_t> pending_;  // starts below pos_, ascending
};

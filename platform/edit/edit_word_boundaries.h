// Word boundaries for the edit control's word moves, word deletes and
// double-click selection. The text is cut into runs of one kind of
// character: word characters, spaces, or punctuation. The functions that
// look back take the text's sync points (edit_char_boundaries.h), if any.
#pragma once

#include <cstddef>
#include <string_view>

class AnsiSyncPoints;

enum class AnsiCharKind {
    Space,        // space, tab, line breaks and other control bytes
    Punctuation,  // every other ASCII character
    Word,         // ASCII letters, digits, underscore, and every character
                  // beyond ASCII (Chinese text has no spaces between words)
};

// Kind of the character that starts at `pos` (a boundary inside the text).
AnsiCharKind AnsiCharKindAt(std::string_view text, std::size_t pos);

// Start of the next word after `pos`: past the rest of the run at `pos`
// (unless that run is spaces), then past the spaces that follow. Sync points
// let it cross long runs of Chinese text a stretch at a time.
std::size_t AnsiNextWordStart(std::string_view text, std::size_t pos, const AnsiSyncPoints* sync = nullptr);

// Start of the word before `pos`: back over spaces, then to the start of the
// run before them.
std::size_t AnsiPrevWordStart(std::string_view text, std::size_t pos, const AnsiSyncPoints* sync = nullptr);

struct AnsiRange {
    std::size_t Start;
    std::size_t End;  // exclusive
};

// The run of one kind that holds the character at `pos` (the last character
// when `pos` is at the end); an empty range for an empty text.
AnsiRange AnsiRunAt(std::string_view text, std::size_t pos, const AnsiSyncPoints* sync = nullptr);

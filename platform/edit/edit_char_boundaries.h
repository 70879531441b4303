// Character boundaries in an AnsiString (code page 936 / GB18030 bytes) for
// the edit control: every caret position and selection end lies on one.
// Boundaries are those of reading the text from its start with AnsiCharSize.
//
// Reading backwards needs a boundary to start from. Most bytes tell: a
// character ends after every byte outside 30-39 and 81-FE. Inside a run of
// such bytes (Chinese text without ASCII, say) only reading forward from a
// known boundary does, so each function that looks back takes the text's
// sync points, if it has them, and then reads at most a few kilobytes;
// without them it reads from the run's start.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

// Boundaries kept throughout a text about a spacing apart (never less where
// they were read, never much more), and kept right as the text changes.
class AnsiSyncPoints {
public:
    static constexpr std::size_t kSpacing = 4096;

    explicit AnsiSyncPoints(std::size_t spacing = kSpacing) : spacing_(spacing < 1 ? 1 : spacing) {}

    // After bytes [from, oldEnd) of the text the points were kept for were
    // replaced, giving `text` with the new bytes at [from, newEnd). With an
    // empty old text (from = oldEnd = 0) this sets the points up for `text`.
    // Costs the new bytes and up to about two spacings around them, plus a
    // shift of the points after them.
    void Replaced(std::string_view text, std::size_t from, std::size_t oldEnd, std::size_t newEnd);

    // The last point at or before `pos`; 0 when there is none.
    std::size_t AtOrBefore(std::size_t pos) const;
    // The first point at or after `pos`; nullopt when there is none.
    std::optional<std::size_t> AtOrAfter(std::size_t pos) const;
    const std::vector<std::size_t>& Points() const { return points_; }

private:
    std::size_t spacing_;
    std::vector<std::size_t> points_;  // ascending, none at 0
};

// Start of the character that holds the byte at `pos`: `pos` itself when it
// is a boundary; text.size() for `pos` at or past the end.
std::size_t AnsiCharStart(std::string_view text, std::size_t pos, const AnsiSyncPoints* sync = nullptr);

// The boundary after the boundary `pos`; text.size() at or past the end.
std::size_t AnsiNextCharPos(std::string_view text, std::size_t pos);

// The boundary before `pos` (which need not be a boundary); 0 at the start.
std::size_t AnsiPrevCharPos(std::string_view text, std::size_t pos, const AnsiSyncPoints* sync = nullptr);

// Steps backwards over character starts from a position. Going back from a
// position one character at a time with AnsiPrevCharPos can cost a look back
// over a whole run of multi-byte characters per step; this walk reads each
// stretch of text once, so going back over n bytes costs O(n) (plus, with
// sync points, at most a spacing).
class AnsiBackwardWalk {
public:
    AnsiBackwardWalk(std::string_view text, std::size_t pos, const AnsiSyncPoints* sync = nullptr);

    std::size_t Pos() const { return pos_; }
    bool AtStart() const { return pos_ == 0; }
    // The previous boundary, without moving; 0 at the start.
    std::size_t Peek();
    // Moves to the previous boundary; returns false (and stays) at the start.
    bool Step();
    // Moves back to `boundary`, a boundary at or before Pos() (a sync point,
    // say), in one step.
    void JumpBackTo(std::size_t boundary);

private:
    std::string_view text_;
    const AnsiSyncPoints* sync_;
    std::size_t pos_;
    std::vector<std::size_t> pending_;  // starts below pos_, ascending
};

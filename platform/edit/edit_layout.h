// Where an edit's characters lie along its line, measured only near what
// shows. The layout keeps the view: the character that starts at byte
// Start() begins Shift() pixels left of the text area's left edge. Every
// question is answered by decoding and measuring characters outward from
// there, and stops once it has gone past the area or past a few thousand
// characters, so a key or a click costs the same in 20 MiB of text as in
// 20 bytes, and the layout holds nothing per character.
//
// Pixel positions are relative to the text area's left edge. The layout is
// of an EditModel's text, in the font passed to each call; positions are
// character boundaries of that text (edit_char_boundaries.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class EditModel;

namespace gfx {
class Font;
}

// The characters that reach into a stretch of pixels, for painting.
struct EditLayoutSlice {
    std::u32string chars;           // one per character; undecodable bytes are U+FFFD
    std::vector<std::size_t> bytes; // byte offset of each character, and the end of the last
    std::vector<long long> x;       // pen position of each character, and the end of the last

    std::size_t Count() const { return chars.size(); }
    // Index of the first character that starts at or after byte `byte`:
    // 0 before the slice, Count() after it.
    std::size_t IndexOfByte(std::size_t byte) const;
};

class EditLayout {
public:
    explicit EditLayout(const EditModel& model) : model_(&model) {}

    // Farther than this, in pixels or characters, a position counts as out
    // of reach and is reported at the limit.
    static constexpr long long kReach = 1 << 15;

    std::size_t Start() const { return start_; }
    int Shift() const { return shift_; }

    // After the text changed: keeps the view's start on a character boundary
    // within the text (the caret is shown again by ScrollToShow).
    void TextChanged();

    // Pen position of boundary `pos`, clamped to +-kReach.
    long long XOf(const gfx::Font& font, std::size_t pos) const;
    // The boundary nearest to `x`.
    std::size_t PositionAt(const gfx::Font& font, long long x) const;
    // Scrolls as little as possible to bring `pos` into [0, width); then, if
    // text is scrolled out at the left while room is left after the text's
    // end, scrolls back to use that room.
    void ScrollToShow(const gfx::Font& font, std::size_t pos, int width);
    // The characters whose pixels reach into [left, right).
    EditLayoutSlice Slice(const gfx::Font& font, long long left, long long right) const;

private:
    const EditModel* model_;
    std::size_t start_ = 0;
    int shift_ = 0;
};

#include "platform/edit/edit_layout.h"

#include "platform/edit/edit_char_boundaries.h"
#include "platform/edit/edit_model.h"
#include "platform/graphics/font.h"
#include "platform/text/encoding.h"

#include <algorithm>

namespace {

// One character of the text, decoded and measured.
struct Measured {
    std::size_t end;  // the boundary after it
    char32_t code;
    int advance;
};

char32_t Decode(std::string_view bytes)
{
    if (bytes.size() == 1 && static_cast<unsigned char>(bytes[0]) < 0x80)
        return static_cast<unsigned char>(bytes[0]);
    // Malformed bytes can decode to several characters where the caret sees
    // one; the first stands for them.
    const std::u32string decoded = AnsiToUtf32(bytes);
    return decoded.empty() ? U'\uFFFD' : decoded.front();
}

Measured MeasureAt(std::string_view text, const gfx::Font& font, std::size_t pos)
{
    const std::size_t end = AnsiNextCharPos(text, pos);
    const char32_t code = Decode(text.substr(pos, end - pos));
    return {end, code, font.GlyphFor(code).advance};
}

// Walks from a boundary towards the text's end, keeping the pen position,
// until it is out of reach: past `reach` pixels or kReach characters.
class ForwardWalk {
public:
    ForwardWalk(const EditModel& model, const gfx::Font& font, std::size_t pos, long long pen,
                long long reach = EditLayout::kReach)
        : text_(model.Text()), font_(font), pos_(pos), pen_(pen), reach_(reach)
    {
    }

    std::size_t Pos() const { return pos_; }
    long long Pen() const { return pen_; }
    bool AtEnd() const { return pos_ >= text_.size(); }
    // Whether the walk has gone as far as a question may take it.
    bool OutOfReach() const { return steps_ > EditLayout::kReach || pen_ > reach_; }
    // The character at the walk's position; only before the end.
    Measured Next() const { return MeasureAt(text_, font_, pos_); }
    void Step(const Measured& m)
    {
        pos_ = m.end;
        pen_ += m.advance;
        ++steps_;
    }

private:
    std::string_view text_;
    const gfx::Font& font_;
    std::size_t pos_;
    long long pen_;
    long long reach_;
    long long steps_ = 0;
};

// Walks from a boundary towards the text's start, keeping the pen position,
// until it is out of reach: past -`reach` pixels or kReach characters.
class BackwardWalk {
public:
    BackwardWalk(const EditModel& model, const gfx::Font& font, std::size_t pos, long long pen,
                 long long reach = EditLayout::kReach)
        : text_(model.Text()), font_(font), walk_(text_, pos, &model.SyncPoints()), pen_(pen), reach_(reach)
    {
    }

    std::size_t Pos() const { return walk_.Pos(); }
    long long Pen() const { return pen_; }
    bool AtStart() const { return walk_.AtStart(); }
    bool OutOfReach() const { return steps_ > EditLayout::kReach || pen_ < -reach_; }
    // The character before the walk's position, and where it starts; only
    // after the start.
    std::size_t PrevPos() { return walk_.Peek(); }
    Measured Prev() { return MeasureAt(text_, font_, walk_.Peek()); }
    void Step(const Measured& m)
    {
        walk_.Step();
        pen_ -= m.advance;
        ++steps_;
    }

private:
    std::string_view text_;
    const gfx::Font& font_;
    AnsiBackwardWalk walk_;
    long long pen_;
    long long reach_;
    long long steps_ = 0;
};

// Pen position of boundary `pos` seen from the view at `start` (pen
// `startPen`), clamped to +-reach.
long long Measure(const EditModel& model, const gfx::Font& font, std::size_t start, long long startPen, std::size_t pos,
                  long long reach)
{
    if (pos >= start) {
        ForwardWalk walk(model, font, start, startPen, reach);
        while (walk.Pos() < pos && !walk.AtEnd()) {
            if (walk.OutOfReach())
                return reach;
            walk.Step(walk.Next());
        }
        return std::min(walk.Pen(), reach);
    }
    BackwardWalk walk(model, font, start, startPen, reach);
    while (walk.Pos() > pos && !walk.AtStart()) {
        if (walk.OutOfReach())
            return -reach;
        walk.Step(walk.Prev());
    }
    return std::max(walk.Pen(), -reach);
}

}  // namespace

std::size_t EditLayoutSlice::IndexOfByte(std::size_t byte) const
{
    return static_cast<std::size_t>(std::lower_bound(bytes.begin(), bytes.end(), byte) - bytes.begin());
}

void EditLayout::TextChanged()
{
    start_ = AnsiCharStart(model_->Text(), start_, &model_->SyncPoints());
}

long long EditLayout::XOf(const gfx::Font& font, std::size_t pos) const
{
    return Measure(*model_, font, start_, -shift_, pos, kReach);
}

std::size_t EditLayout::PositionAt(const gfx::Font& font, long long x) const
{
    // The answer is the first boundary at or right of `x`, or the one
    // before it when `x` lies in the left half of the character between.
    if (-shift_ < x) {
        ForwardWalk walk(*model_, font, start_, -shift_);
        while (!walk.AtEnd() && !walk.OutOfReach()) {
            const Measured m = walk.Next();
            const std::size_t before = walk.Pos();
            const long long left = walk.Pen();
            walk.Step(m);
            if (walk.Pen() >= x)
                return (x - left) * 2 >= m.advance ? m.end : before;
        }
        return walk.Pos();
    }
    BackwardWalk walk(*model_, font, start_, -shift_);
    while (!walk.AtStart() && !walk.OutOfReach()) {
        const std::size_t after = walk.Pos();
        const std::size_t before = walk.PrevPos();
        const Measured m = walk.Prev();
        walk.Step(m);
        if (walk.Pen() < x)
            return (x - walk.Pen()) * 2 >= m.advance ? after : before;
    }
    return walk.Pos();
}

void EditLayout::ScrollToShow(const gfx::Font& font, std::size_t pos, int width)
{
    const long long last = std::max(width - 1, 0);
    // Only whether `pos` lies left of, in or right of the area matters here.
    const long long x = Measure(*model_, font, start_, -shift_, pos, last + 1);
    if (x < 0) {
        start_ = pos;
        shift_ = 0;
    } else if (x > last) {
        // `pos` goes to the last pixel: start at the character that crosses
        // the area's left edge.
        BackwardWalk walk(*model_, font, pos, 0);
        while (walk.Pen() > -last && !walk.AtStart() && !walk.OutOfReach())
            walk.Step(walk.Prev());
        start_ = walk.Pos();
        shift_ = static_cast<int>(std::max(-last - walk.Pen(), 0LL));
    }
    if (start_ == 0 && shift_ == 0)
        return;
    // Where the text ends, if it ends before the last pixel.
    ForwardWalk end(*model_, font, start_, -shift_);
    while (!end.AtEnd() && end.Pen() < last && !end.OutOfReach())
        end.Step(end.Next());
    if (!end.AtEnd() || end.Pen() >= last)
        return;
    // Move the text right by the room left over, no further than its start
    // reaching the left edge.
    BackwardWalk walk(*model_, font, start_, -shift_ + (last - end.Pen()));
    while (walk.Pen() > 0 && !walk.AtStart() && !walk.OutOfReach())
        walk.Step(walk.Prev());
    start_ = walk.Pos();
    shift_ = static_cast<int>(std::clamp(-walk.Pen(), 0LL, kReach));
}

EditLayoutSlice EditLayout::Slice(const gfx::Font& font, long long left, long long right) const
{
    // Back to a character that starts at or before `left`.
    BackwardWalk back(*model_, font, start_, -shift_);
    while (back.Pen() > left && !back.AtStart() && !back.OutOfReach())
        back.Step(back.Prev());

    EditLayoutSlice slice;
    ForwardWalk walk(*model_, font, back.Pos(), back.Pen());
    while (!walk.AtEnd() && walk.Pen() < right && !walk.OutOfReach()) {
        const Measured m = walk.Next();
        if (walk.Pen() + m.advance > left || !slice.chars.empty()) {
            slice.chars.push_back(m.code);
            slice.bytes.push_back(walk.Pos());
            slice.x.push_back(walk.Pen());
        }
        walk.Step(m);
    }
    slice.bytes.push_back(walk.Pos());
    slice.x.push_back(walk.Pen());
    return slice;
}

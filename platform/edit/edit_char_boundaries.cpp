#include "platform/edit/edit_char_boundaries.h"

#include "platform/text/encoding.h"

#include <algorithm>

namespace {

// GB18030 multi-byte characters are a lead 81-FE with a second byte 40-7E or
// 80-FE, or four bytes 81-FE, 30-39, 81-FE, 30-39. Lead and trail ranges
// overlap, so a byte alone rarely says where a character starts. But a
// character always ends right after any byte outside 30-39 and 81-FE: such a
// byte is a character of its own or the last byte of a two-byte character,
// and never starts or continues anything longer.
bool EndsCharacter(unsigned char byte)
{
    const bool digit = byte >= 0x30 && byte <= 0x39;
    const bool leadRange = byte >= 0x81 && byte <= 0xFE;
    return !digit && !leadRange;
}

// A boundary at or before `pos`, found by looking back only: right after the
// nearest byte that ends a character, or `floor`, a boundary at or before
// `pos`.
std::size_t KnownBoundaryAtOrBefore(std::string_view text, std::size_t pos, std::size_t floor)
{
    while (pos > floor && !EndsCharacter(static_cast<unsigned char>(text[pos - 1])))
        --pos;
    return pos;
}

std::size_t FloorFor(const AnsiSyncPoints* sync, std::size_t pos) { return sync ? sync->AtOrBefore(pos) : 0; }

}  // namespace

void AnsiSyncPoints::Replaced(std::string_view text, std::size_t from, std::size_t oldEnd, std::size_t newEnd)
{
    // Points at least three bytes before `from` stay: reading the characters
    // before them looked at no byte from `from` on.
    auto kept = std::lower_bound(points_.begin(), points_.end(), from >= 2 ? from - 2 : 0);
    // The points after the old bytes, in old positions; they hold again,
    // shifted, once the reading of the new text falls into step with the old.
    const std::vector<std::size_t> tail(std::lower_bound(kept, points_.end(), oldEnd), points_.end());
    points_.erase(kept, points_.end());

    const std::size_t floor = points_.empty() ? 0 : points_.back();
    std::size_t last = floor;  // the last point, or the start
    std::size_t pos = KnownBoundaryAtOrBefore(text, std::min(from, text.size()), floor);
    auto old = tail.begin();
    while (pos < text.size()) {
        if (pos >= newEnd) {
            // In step: on an old point, or right after an old byte that ends
            // a character.
            while (old != tail.end() && *old + newEnd < pos + oldEnd)
                ++old;
            const bool onOldPoint = old != tail.end() && *old + newEnd == pos + oldEnd;
            if (onOldPoint || (pos > newEnd && EndsCharacter(static_cast<unsigned char>(text[pos - 1])))) {
                for (; old != tail.end(); ++old)
                    if (*old + newEnd > oldEnd)  // not the start, which every reading starts from
                        points_.push_back(*old + newEnd - oldEnd);
                return;
            }
        }
        if (pos >= last + spacing_) {
            points_.push_back(pos);
            last = pos;
        }
        pos += AnsiCharSize(text, pos);
    }
}

std::size_t AnsiSyncPoints::AtOrBefore(std::size_t pos) const
{
    const auto after = std::upper_bound(points_.begin(), points_.end(), pos);
    return after == points_.begin() ? 0 : *(after - 1);
}

std::optional<std::size_t> AnsiSyncPoints::AtOrAfter(std::size_t pos) const
{
    const auto at = std::lower_bound(points_.begin(), points_.end(), pos);
    return at == points_.end() ? std::nullopt : std::optional<std::size_t>(*at);
}

std::size_t AnsiCharStart(std::string_view text, std::size_t pos, const AnsiSyncPoints* sync)
{
    if (pos >= text.size())
        return text.size();
    std::size_t start = KnownBoundaryAtOrBefore(text, pos, FloorFor(sync, pos));
    for (;;) {
        const std::size_t next = start + AnsiCharSize(text, start);
        if (next > pos)
            return start;
        start = next;
    }
}

std::size_t AnsiNextCharPos(std::string_view text, std::size_t pos)
{
    if (pos >= text.size())
        return text.size();
    return pos + AnsiCharSize(text, pos);
}

std::size_t AnsiPrevCharPos(std::string_view text, std::size_t pos, const AnsiSyncPoints* sync)
{
    if (pos == 0)
        return 0;
    return AnsiCharStart(text, std::min(pos, text.size()) - 1, sync);
}

AnsiBackwardWalk::AnsiBackwardWalk(std::string_view text, std::size_t pos, const AnsiSyncPoints* sync)
    : text_(text), sync_(sync), pos_(std::min(pos, text.size()))
{
}

std::size_t AnsiBackwardWalk::Peek()
{
    if (pos_ == 0)
        return 0;
    if (pending_.empty()) {
        // Read forward once from a known boundary up to the current position
        // and keep every start on the way for the steps that follow.
        std::size_t start = KnownBoundaryAtOrBefore(text_, pos_ - 1, FloorFor(sync_, pos_ - 1));
        while (start < pos_) {
            pending_.push_back(start);
            start += AnsiCharSize(text_, start);
        }
    }
    return pending_.back();
}

bool AnsiBackwardWalk::Step()
{
    if (pos_ == 0)
        return false;
    pos_ = Peek();
    pending_.pop_back();
    return true;
}

void AnsiBackwardWalk::JumpBackTo(std::size_t boundary)
{
    if (boundary >= pos_)
        return;
    pos_ = boundary;
    // The starts read before, below the boundary, still hold.
    pending_.erase(std::lower_bound(pending_.begin(), pending_.end(), boundary), pending_.end());
}

#include "platform/vcl/edit_char_boundaries.h"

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
// nearest byte that ends a character, or the start of the text.
std::size_t KnownBoundaryAtOrBefore(std::string_view text, std::size_t pos)
{
    while (pos > 0 && !EndsCharacter(static_cast<unsigned char>(text[pos - 1])))
        --pos;
    return pos;
}

}  // namespace

std::size_t AnsiCharStart(std::string_view text, std::size_t pos)
{
    if (pos >= text.size())
        return text.size();
    std::size_t start = KnownBoundaryAtOrBefore(text, pos);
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

std::size_t AnsiPrevCharPos(std::string_view text, std::size_t pos)
{
    if (pos == 0)
        return 0;
    return AnsiCharStart(text, std::min(pos, text.size()) - 1);
}

AnsiBackwardWalk::AnsiBackwardWalk(std::string_view text, std::size_t pos)
    : text_(text), pos_(std::min(pos, text.size()))
{
}

std::size_t AnsiBackwardWalk::Peek()
{
    if (pos_ == 0)
        return 0;
    if (pending_.empty()) {
        // Read forward once from a known boundary up to the current position
        // and keep every start on the way for the steps that follow.
        std::size_t start = KnownBoundaryAtOrBefore(text_, pos_ - 1);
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

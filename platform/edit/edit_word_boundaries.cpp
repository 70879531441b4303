#include "platform/edit/edit_word_boundaries.h"

#include "platform/edit/edit_char_boundaries.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Long runs of word characters (Chinese text without spaces) are crossed a
// stretch at a time: every character that starts on a byte with the top bit
// set is a word character, so between two boundaries inside a stretch of
// such bytes there is nothing but word characters. The sync points give
// those boundaries; the bytes are tested eight at a time.

constexpr std::uint64_t kTopBits = 0x8080808080808080u;

bool AllTopBitsSet(const char* bytes)
{
    std::uint64_t eight;
    std::memcpy(&eight, bytes, sizeof eight);
    return (eight & kTopBits) == kTopBits;
}

bool TopBitSet(char byte) { return static_cast<unsigned char>(byte) >= 0x80; }

// End of the stretch of top-bit bytes that starts at `pos`.
std::size_t EndOfHighBytes(std::string_view text, std::size_t pos)
{
    while (pos + 8 <= text.size() && AllTopBitsSet(text.data() + pos))
        pos += 8;
    while (pos < text.size() && TopBitSet(text[pos]))
        ++pos;
    return pos;
}

// Start of the stretch of top-bit bytes that ends at `pos`.
std::size_t StartOfHighBytes(std::string_view text, std::size_t pos)
{
    while (pos >= 8 && AllTopBitsSet(text.data() + pos - 8))
        pos -= 8;
    while (pos > 0 && TopBitSet(text[pos - 1]))
        --pos;
    return pos;
}

// Moves `walk` back while the character before it is of `kind`.
void StepBackOver(std::string_view text, AnsiBackwardWalk& walk, AnsiCharKind kind, const AnsiSyncPoints* sync)
{
    const bool mayJump = kind == AnsiCharKind::Word && sync;
    std::size_t crossed = std::numeric_limits<std::size_t>::max();  // start of the stretch looked at last
    while (!walk.AtStart()) {
        if (mayJump && walk.Pos() <= crossed) {
            crossed = StartOfHighBytes(text, walk.Pos());
            if (crossed < walk.Pos()) {
                if (const auto known = sync->AtOrAfter(crossed))
                    walk.JumpBackTo(*known);
            }
        }
        if (walk.AtStart() || AnsiCharKindAt(text, walk.Peek()) != kind)
            return;
        walk.Step();
    }
}

std::size_t StepForwardOver(std::string_view text, std::size_t pos, AnsiCharKind kind, const AnsiSyncPoints* sync)
{
    const bool mayJump = kind == AnsiCharKind::Word && sync;
    std::size_t crossed = 0;  // end of the stretch looked at last
    while (pos < text.size() && AnsiCharKindAt(text, pos) == kind) {
        if (mayJump && pos >= crossed && TopBitSet(text[pos])) {
            crossed = EndOfHighBytes(text, pos);
            if (const std::size_t known = sync->AtOrBefore(crossed); known > pos) {
                pos = known;
                continue;
            }
        }
        pos = AnsiNextCharPos(text, pos);
    }
    return pos;
}

}  // namespace

AnsiCharKind AnsiCharKindAt(std::string_view text, std::size_t pos)
{
    const unsigned char byte = static_cast<unsigned char>(text[pos]);
    if (byte >= 0x80)
        return AnsiCharKind::Word;
    if (byte <= 0x20 || byte == 0x7F)
        return AnsiCharKind::Space;
    const bool letter = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
    const bool digit = byte >= '0' && byte <= '9';
    return letter || digit || byte == '_' ? AnsiCharKind::Word : AnsiCharKind::Punctuation;
}

std::size_t AnsiNextWordStart(std::string_view text, std::size_t pos, const AnsiSyncPoints* sync)
{
    if (pos >= text.size())
        return text.size();
    const AnsiCharKind kind = AnsiCharKindAt(text, pos);
    if (kind != AnsiCharKind::Space)
        pos = StepForwardOver(text, pos, kind, sync);
    return StepForwardOver(text, pos, AnsiCharKind::Space, sync);
}

std::size_t AnsiPrevWordStart(std::string_view text, std::size_t pos, const AnsiSyncPoints* sync)
{
    AnsiBackwardWalk walk(text, pos, sync);
    StepBackOver(text, walk, AnsiCharKind::Space, sync);
    if (walk.AtStart())
        return 0;
    StepBackOver(text, walk, AnsiCharKindAt(text, walk.Peek()), sync);
    return walk.Pos();
}

AnsiRange AnsiRunAt(std::string_view text, std::size_t pos, const AnsiSyncPoints* sync)
{
    if (text.empty())
        return {0, 0};
    std::size_t start = AnsiCharStart(text, pos, sync);
    if (start == text.size())
        start = AnsiPrevCharPos(text, start, sync);
    const AnsiCharKind kind = AnsiCharKindAt(text, start);
    AnsiBackwardWalk walk(text, start, sync);
    StepBackOver(text, walk, kind, sync);
    return {walk.Pos(), StepForwardOver(text, start, kind, sync)};
}

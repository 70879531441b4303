#include "platform/vcl/edit_word_boundaries.h"

#include "platform/vcl/edit_char_boundaries.h"

namespace {

// Moves `walk` back while the character before it is of `kind`.
void StepBackOver(std::string_view text, AnsiBackwardWalk& walk, AnsiCharKind kind)
{
    while (!walk.AtStart() && AnsiCharKindAt(text, walk.Peek()) == kind)
        walk.Step();
}

std::size_t StepForwardOver(std::string_view text, std::size_t pos, AnsiCharKind kind)
{
    while (pos < text.size() && AnsiCharKindAt(text, pos) == kind)
        pos = AnsiNextCharPos(text, pos);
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

std::size_t AnsiNextWordStart(std::string_view text, std::size_t pos)
{
    if (pos >= text.size())
        return text.size();
    const AnsiCharKind kind = AnsiCharKindAt(text, pos);
    if (kind != AnsiCharKind::Space)
        pos = StepForwardOver(text, pos, kind);
    return StepForwardOver(text, pos, AnsiCharKind::Space);
}

std::size_t AnsiPrevWordStart(std::string_view text, std::size_t pos, const AnsiSyncPoints* sync)
{
    AnsiBackwardWalk walk(text, pos, sync);
    StepBackOver(text, walk, AnsiCharKind::Space);
    if (walk.AtStart())
        return 0;
    StepBackOver(text, walk, AnsiCharKindAt(text, walk.Peek()));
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
    StepBackOver(text, walk, kind);
    return {walk.Pos(), StepForwardOver(text, start, kind)};
}

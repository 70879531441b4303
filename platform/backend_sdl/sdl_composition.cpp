#include "platform/backend_sdl/sdl_composition.h"

#include <algorithm>

namespace {

bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

int CharacterCount(std::string_view utf8)
{
    return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return !IsContinuationByte(c); }));
}

// Byte offset of the start of character `index` (the end when past it).
std::size_t ByteOfCharacter(std::string_view utf8, int index)
{
    std::size_t byte = 0;
    for (int seen = 0; byte < utf8.size(); ++byte) {
        if (!IsContinuationByte(utf8[byte]) && seen++ == index)
            return byte;
    }
    return utf8.size();
}

} // namespace

void SdlComposition::Editing(std::string_view utf8, int start, int length)
{
    if (extended_) {
        Whole(utf8, start, length);
        return;
    }
    // A piece replaces whatever the composition held from its offset on, so
    // the first piece (offset 0) starts a new composition and each further
    // piece extends it; a piece that skips ahead is put right after what
    // came before.
    const int keep = std::clamp(start, 0, CharacterCount(state_.utf8));
    state_.utf8.resize(ByteOfCharacter(state_.utf8, keep));
    state_.utf8.append(utf8);
    state_.cursor = CharacterCount(state_.utf8);
    state_.targetLength = 0;
}

void SdlComposition::EditingExtended(std::string_view utf8, int start, int length)
{
    Whole(utf8, start, length);
}

void SdlComposition::Whole(std::string_view utf8, int start, int length)
{
    const int count = CharacterCount(utf8);
    state_.utf8.assign(utf8);
    // No cursor reported (-1): it stands at the end.
    state_.cursor = start < 0 ? count : std::min(start, count);
    state_.targetLength = std::clamp(length, 0, count - state_.cursor);
}

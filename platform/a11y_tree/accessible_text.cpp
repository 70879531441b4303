#include "platform/a11y_tree/accessible_text.h"

#include "platform/edit/edit_char_boundaries.h"
#include "platform/edit/edit_word_boundaries.h"
#include "platform/text/encoding.h"

#include <algorithm>

int AnsiCharIndex(std::string_view ansi, std::size_t bytePos)
{
    int index = 0;
    for (std::size_t pos = 0; pos < std::min(bytePos, ansi.size()); ++index)
        pos += AnsiCharSize(ansi, pos);
    return index;
}

std::size_t AnsiByteOffset(std::string_view ansi, int index)
{
    std::size_t pos = 0;
    for (int i = 0; i < index && pos < ansi.size(); ++i)
        pos += AnsiCharSize(ansi, pos);
    return pos;
}

ByteRange AnsiWordBytesAt(std::string_view ansi, std::size_t pos)
{
    // The word start at or before the character: back from just after it,
    // which lands on its own run's start, or, from a space, on the start of
    // the word the spaces follow.
    const std::size_t after = AnsiNextCharPos(ansi, pos);
    const std::size_t start = AnsiPrevWordStart(ansi, after);
    return {start, AnsiNextWordStart(ansi, start)};
}

CharRange AnsiWordAt(std::string_view ansi, int index)
{
    const ByteRange word = AnsiWordBytesAt(ansi, AnsiByteOffset(ansi, index));
    return {AnsiCharIndex(ansi, word.start), AnsiCharIndex(ansi, word.end)};
}

TextChange DiffText(std::string_view before, std::string_view after)
{
    const std::u32string a = AnsiToUtf32(before);
    const std::u32string b = AnsiToUtf32(after);
    std::size_t prefix = 0;
    while (prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < a.size() - prefix && suffix < b.size() - prefix &&
           a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix])
        ++suffix;
    return {static_cast<int>(prefix), a.substr(prefix, a.size() - prefix - suffix),
            b.substr(prefix, b.size() - prefix - suffix)};
}

#include "platform/a11y_tree/accessible_char_index.h"

#include "platform/text/encoding.h"

#include <algorithm>
#include <climits>

AnsiCharacterIndex::AnsiCharacterIndex(std::string_view ansi)
{
    std::size_t pos = 0;
    long long count = 0;
    for (; pos < ansi.size(); ++count) {
        if (count % kStride == 0)
            marks_.push_back(pos);
        pos += AnsiCharSize(ansi, pos);
    }
    count_ = static_cast<int>(std::min<long long>(count, INT_MAX));
    if (marks_.empty())
        marks_.push_back(0);
}

std::size_t AnsiCharacterIndex::ByteOf(std::string_view ansi, int index) const
{
    index = std::clamp(index, 0, count_);
    // The end of a text of whole strides has no mark of its own.
    const std::size_t mark = std::min(static_cast<std::size_t>(index / kStride), marks_.size() - 1);
    std::size_t pos = marks_[mark];
    for (int i = static_cast<int>(mark) * kStride; i < index && pos < ansi.size(); ++i)
        pos += AnsiCharSize(ansi, pos);
    return std::min(pos, ansi.size());
}

int AnsiCharacterIndex::IndexOf(std::string_view ansi, std::size_t byte) const
{
    if (byte >= ansi.size())
        return count_;
    // The last kept character that starts before `byte`.
    const auto after = std::upper_bound(marks_.begin(), marks_.end(), byte);
    const auto mark = after == marks_.begin() ? after : after - 1;
    int index = static_cast<int>(mark - marks_.begin()) * kStride;
    for (std::size_t pos = *mark; pos < byte; ++index)
        pos += AnsiCharSize(ansi, pos);
    return index;
}

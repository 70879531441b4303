#include "platform/vcl/edit_layout.h"

#include "platform/graphics/font.h"
#include "platform/text/encoding.h"
#include "platform/vcl/edit_char_boundaries.h"

#include <algorithm>

void EditLayout::Build(const AnsiString& text, const gfx::Font& font)
{
    bytes_.clear();
    for (std::size_t pos = 0; pos < text.size(); pos = AnsiNextCharPos(text, pos))
        bytes_.push_back(pos);
    bytes_.push_back(text.size());

    chars_ = AnsiToUtf32(text);
    if (chars_.size() + 1 != bytes_.size()) {
        // Malformed bytes can decode to more characters than the caret sees;
        // decode character by character so the two stay in step.
        chars_.clear();
        for (std::size_t i = 0; i + 1 < bytes_.size(); ++i) {
            const std::u32string one = AnsiToUtf32(std::string_view(text).substr(bytes_[i], bytes_[i + 1] - bytes_[i]));
            chars_.push_back(one.empty() ? U'\uFFFD' : one.front());
        }
    }

    prefix_.assign(chars_.size() + 1, 0);
    for (std::size_t i = 0; i < chars_.size(); ++i)
        prefix_[i + 1] = prefix_[i] + font.GlyphFor(chars_[i]).advance;
}

std::size_t EditLayout::IndexOfByte(std::size_t byte) const
{
    return static_cast<std::size_t>(std::lower_bound(bytes_.begin(), bytes_.end(), byte) - bytes_.begin());
}

std::size_t EditLayout::IndexNearest(long long x) const
{
    const auto it = std::lower_bound(prefix_.begin(), prefix_.end(), x);
    if (it == prefix_.begin())
        return 0;
    if (it == prefix_.end())
        return chars_.size();
    const std::size_t after = static_cast<std::size_t>(it - prefix_.begin());
    // Past the middle of the character before `after`: its end is nearer.
    return (x - prefix_[after - 1]) * 2 >= (prefix_[after] - prefix_[after - 1]) ? after : after - 1;
}

std::size_t EditLayout::FirstEndingAfter(long long x) const
{
    const auto it = std::upper_bound(prefix_.begin() + 1, prefix_.end(), x);
    return static_cast<std::size_t>(it - prefix_.begin()) - 1;
}

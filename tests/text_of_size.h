// For the tests that move large texts (clipboards): exactly `size` bytes,
// `pattern` repeated as often as it fits whole, 'x' to fill. With a pattern
// of whole UTF-8 characters the text is valid UTF-8 at every size.
#pragma once

#include <cstddef>
#include <string>

inline std::string TextOfSize(std::size_t size, const std::string& pattern)
{
    std::string text;
    text.reserve(size);
    while (text.size() + pattern.size() <= size)
        text += pattern;
    text.append(size - text.size(), 'x');
    return text;
}

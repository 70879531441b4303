// What reading one character from encoded bytes gives: its code point and
// how many bytes it took.
#pragma once

#include <cstddef>

struct CharRead {
    char32_t codePoint;
    std::size_t size;
};

// For the drawing tests: the smallest rectangle that holds every pixel of a
// bitmap other than the background it was filled with; empty if none.
#pragma once

#include "platform/graphics/bitmap.h"

#include <cstdint>

inline TRect PixelsOtherThan(const gfx::Bitmap& b, std::uint32_t background)
{
    TRect r{};
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            if (b.At(x, y) != background)
                r = r.Union({x, y, x + 1, y + 1});
    return r;
}

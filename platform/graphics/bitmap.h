// A block of pixels in memory: 0xAARRGGBB per pixel (native 32-bit, the
// layout of SDL_PIXELFORMAT_ARGB8888), row-major, one row after the other
// with no padding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gfx {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    Bitmap() = default;
    // Negative sizes give an empty bitmap.
    Bitmap(int w, int h, std::uint32_t fill = 0xFF000000u)
        : width(w > 0 && h > 0 ? w : 0), height(w > 0 && h > 0 ? h : 0),
          pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill)
    {
    }

    bool IsEmpty() const { return width == 0 || height == 0; }
    // Unchecked: x in [0, width), y in [0, height).
    std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

}  // namespace gfx

// An 8-bit coverage mask (0 = nothing, 255 = full), row-major with no
// padding: how much of each pixel a glyph or other shape covers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gfx {

struct AlphaMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    std::uint8_t At(int x, int y) const { return coverage[static_cast<std::size_t>(y) * width + x]; }
};

}  // namespace gfx

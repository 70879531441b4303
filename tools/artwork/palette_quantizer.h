// Reduces an RGBA picture with hard-edged alpha to an indexed picture of
// at most 256 colours by median cut. Index 0 is reserved for the
// transparent pixels (alpha 0) and holds `transparent` in the palette.
#pragma once

#include "raster.h"

#include <array>
#include <cstdint>
#include <vector>

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::array<std::uint32_t, 256> palette{};  // 0xRRGGBB; unused entries are 0
    std::vector<std::uint8_t> indices;         // one per pixel, rows top to bottom
};

IndexedImage QuantizeToPalette(const RgbaImage& image, std::uint32_t transparent);

// Back to RGBA: index 0 becomes fully transparent black, others opaque.
RgbaImage ExpandIndexed(const IndexedImage& image);

// Decoding of the BMP pictures the program embeds (its window icon).
#pragma once

#include "platform/graphics/bitmap.h"

#include <cstdint>
#include <span>

namespace gfx {

enum class BmpTransparency {
    None,              // every pixel opaque
    PaletteEntryZero,  // pixels of palette entry 0 fully transparent, as icons keep them
};

// Decodes an uncompressed BMP (an info header of 40 bytes or more; 1, 4 or
// 8 bits per pixel with a palette, or 24 or 32 bits) stored bottom-up or
// top-down. The result has opaque pixels, except those `transparency`
// names, which are 0 (transparent black). Anything else, and truncated or
// damaged data, throws Exception.
Bitmap DecodeBmp(std::span<const std::uint8_t> bytes, BmpTransparency transparency);

}  // namespace gfx

// Decoding of the JPEG pictures the forms embed.
#pragma once

#include "platform/graphics/bitmap.h"

#include <cstdint>
#include <span>

namespace gfx {

// Decodes a baseline or progressive JPEG (grey or colour) into an opaque
// bitmap. Empty, truncated, damaged or non-JPEG input throws Exception; a
// picture with damaged data is refused rather than shown half grey.
Bitmap DecodeJpeg(std::span<const std::uint8_t> bytes);

}  // namespace gfx

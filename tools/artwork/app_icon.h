// The application icon: a blue padlock with a silver shackle, "RC4" on the
// 32-pixel body and a keyhole on the 16-pixel one.
#pragma once

#include "raster.h"

#include <cstdint>
#include <filesystem>

// Index 0 of the icons' palettes: magenta, never used by the drawing.
constexpr std::uint32_t kIconTransparentColour = 0xFF00FF;

// Hard-edged RGBA drawing at `size` (32 or 16) pixels square.
RgbaImage DrawAppIcon(int size);

// Writes cipherlet-32.bmp, cipherlet-16.bmp (8-bit, 256-colour palette,
// index 0 transparent) and cipherlet-32.png, cipherlet-16.png (same
// pixels, alpha 0 where the bitmap has index 0) into `folder`.
void WriteAppIcons(const std::filesystem::path& folder);

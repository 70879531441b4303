// The application icon: a blue padlock with a silver shackle, drawn anew
// at each size: a keyhole on the body below 32 pixels, "RC4" in pixel
// letters at 32 and in drawn letters from 48 on.
#pragma once

#include "raster.h"

#include <array>
#include <cstdint>
#include <filesystem>

// Index 0 of the window icons' palettes: magenta, never used by the drawing.
constexpr std::uint32_t kIconTransparentColour = 0xFF00FF;

// The window icon's bitmaps, and the icon theme's sizes.
inline constexpr std::array<int, 2> kWindowIconSizes = {32, 16};
inline constexpr std::array<int, 7> kThemeIconSizes = {16, 24, 32, 48, 64, 128, 256};

// Hard-edged RGBA drawing at `size` pixels square, for the 256-colour
// window icon (its alpha is 0 or 255).
RgbaImage DrawAppIcon(int size);

// The same drawing with soft edges (coverage as alpha), for the icon theme.
RgbaImage DrawThemeIcon(int size);

// Writes into `folder`: cipherlet-32.bmp and cipherlet-16.bmp (8-bit,
// 256-colour palette, index 0 transparent), cipherlet-<size>.png for each
// theme size (RGBA) and cipherlet.svg.
void WriteAppIcons(const std::filesystem::path& folder);

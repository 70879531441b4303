// Windows bitmap files with 8 bits per pixel and a 256-entry palette,
// the format SDL_LoadBMP reads into an indexed surface.
#pragma once

#include "palette_quantizer.h"

#include <cstdint>
#include <vector>

std::vector<std::uint8_t> EncodeBmp8(const IndexedImage& image);

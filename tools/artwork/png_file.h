// PNG files (8-bit RGBA, no time stamp or text chunks) through libpng.
#pragma once

#include "raster.h"

#include <cstdint>
#include <vector>

std::vector<std::uint8_t> EncodePngRgba(const RgbaImage& image);

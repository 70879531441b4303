// Binary PPM (P6), the simplest picture file any viewer or converter reads.
#pragma once

#include "raster.h"

#include <cstdint>
#include <vector>

std::vector<std::uint8_t> EncodePpm(const RgbImage& image);

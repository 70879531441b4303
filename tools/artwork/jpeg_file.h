// Baseline JPEG in and out through libjpeg: 3 components, no chroma
// subsampling (4:4:4), fixed quality, standard Huffman tables, no
// timestamps or comments, so the same pixels always give the same bytes.
#pragma once

#include "raster.h"

#include <cstdint>
#include <vector>

constexpr int kJpegQuality = 92;

std::vector<std::uint8_t> EncodeJpeg(const RgbImage& image);
// Throws Exception for data libjpeg cannot decode.
RgbImage DecodeJpeg(const std::vector<std::uint8_t>& bytes);

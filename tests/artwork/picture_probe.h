// Reading the artwork files back for the tests: JPEG header facts and
// pixels through libjpeg, PNG pixels through libpng.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);

struct JpegFacts {
    int width = 0;
    int height = 0;
    int components = 0;
    int precision = 0;
    bool ycbcr = false;
    bool progressive = false;
    bool arithmetic = false;
    bool unsubsampled = false;  // every component has sampling factors 1 x 1
    int frameMarker = 0;        // second byte of the first SOFn marker (0xC0 = baseline)
};

struct DecodedPicture {
    int width = 0;
    int height = 0;
    int channels = 0;                 // 3 (RGB) or 4 (RGBA)
    std::vector<std::uint8_t> bytes;  // rows top to bottom
};

// nullopt when libjpeg refuses the data.
std::optional<JpegFacts> ProbeJpeg(const std::vector<std::uint8_t>& bytes);
std::optional<DecodedPicture> DecodeJpegRgb(const std::vector<std::uint8_t>& bytes);
std::optional<DecodedPicture> DecodePngRgba(const std::filesystem::path& path);

// Runs frame_artwork with `arguments` (already quoted) and returns its exit
// status, or -1 when it did not exit normally.
int RunFrameArtwork(const std::string& arguments);

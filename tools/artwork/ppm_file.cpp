#include "ppm_file.h"

#include <string>

std::vector<std::uint8_t> EncodePpm(const RgbImage& image)
{
    const std::string header = "P6\n" + std::to_string(image.width) + " " + std::to_string(image.height) + "\n255\n";
    std::vector<std::uint8_t> bytes(header.begin(), header.end());
    bytes.insert(bytes.end(), image.bytes.begin(), image.bytes.end());
    return bytes;
}

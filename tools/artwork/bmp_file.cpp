/*
 * Builds the bitmap in memory by appending bytes in file order: file header, info header, palette,
 * pixel rows. No field is patched afterwards, so sizes and offsets are worked out before the first
 * byte is written. Multi-byte numbers go out lowest byte first.
 */
#include "bmp_file.h"

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kPaletteSize = 256 * 4;
constexpr std::uint32_t kPixelsPerMetre = 3780;  // 96 pixels per inch

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Low half first, so 0x01020304 comes out as 04 03 02 01.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp8(const IndexedImage& image)
{
    const auto width = static_cast<std::uint32_t>(image.width);
    const auto height = static_cast<std::uint32_t>(image.height);
    // A width of 5 gives a stride of 8.
    const std::uint32_t stride = (width + 3) & ~3u;  // rows are padded to 4 bytes
    const std::uint32_t pixelOffset = kFileHeaderSize + kInfoHeaderSize + kPaletteSize;
    std::vector<std::uint8_t> out;
    out.reserve(pixelOffset + stride * height);

    out.push_back('B');
    out.push_back('M');
    Put32(out, pixelOffset + stride * height);
    Put32(out, 0);  // reserved
    Put32(out, pixelOffset);

    Put32(out, kInfoHeaderSize);
    Put32(out, width);
    Put32(out, height);  // positive: rows stored bottom to top
    Put16(out, 1);       // planes
    Put16(out, 8);       // bits per pixel
    Put32(out, 0);       // BI_RGB, no compression
    Put32(out, stride * height);
    Put32(out, kPixelsPerMetre);
    Put32(out, kPixelsPerMetre);
    Put32(out, 256);  // colours used
    Put32(out, 0);    // all colours important

    // Stored as blue, green, red, zero. pixelOffset counts on exactly 256 entries here.
    for (std::uint32_t rgb : image.palette) {
        out.push_back(static_cast<std::uint8_t>(rgb));
        out.push_back(static_cast<std::uint8_t>(rgb >> 8));
        out.push_back(static_cast<std::uint8_t>(rgb >> 16));
        out.push_back(0);
    }

    // Testing before the decrement lets the unsigned counter reach row 0 and stop; a height of 0
    // writes no rows.
    for (std::uint32_t row = height; row-- > 0;) {
        const auto* indices = &image.indices[row * width];
        out.insert(out.end(), indices, indices + width);
        out.insert(out.end(), stride - width, 0);
    }
    return out;
}

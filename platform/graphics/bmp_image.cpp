#include "platform/graphics/bmp_image.h"

#include "platform/text/exception.h"

#include <string>
#include <vector>

namespace gfx {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kUncompressed = 0;  // BI_RGB
// Refuses pictures whose pixels would not fit in a sane amount of memory.
constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 26;

[[noreturn]] void Fail(const std::string& what)
{
    throw Exception("BMP picture cannot be decoded: " + what);
}

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint32_t U16(std::size_t at) const { return Byte(at) | Byte(at + 1) << 8; }
    std::uint32_t U32(std::size_t at) const { return U16(at) | U16(at + 2) << 16; }
    std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
    std::uint32_t Byte(std::size_t at) const
    {
        if (at >= bytes_.size())
            Fail("the data ends early");
        return bytes_[at];
    }

private:
    std::span<const std::uint8_t> bytes_;
};

}  // namespace

Bitmap DecodeBmp(std::span<const std::uint8_t> bytes, BmpTransparency transparency)
{
    if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M')
        Fail("not a BMP file");
    const Reader in(bytes);
    const std::uint32_t pixelOffset = in.U32(10);
    const std::uint32_t infoSize = in.U32(kFileHeaderSize);
    if (infoSize < kInfoHeaderSize)
        Fail("unsupported header of " + std::to_string(infoSize) + " bytes");
    const std::int32_t width = in.I32(kFileHeaderSize + 4);
    const std::int32_t storedHeight = in.I32(kFileHeaderSize + 8);
    const std::uint32_t bitsPerPixel = in.U16(kFileHeaderSize + 14);
    const std::uint32_t compression = in.U32(kFileHeaderSize + 16);
    const std::uint32_t coloursUsed = in.U32(kFileHeaderSize + 32);
    if (compression != kUncompressed)
        Fail("compressed pixels are not supported");
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32)
        Fail(std::to_string(bitsPerPixel) + " bits per pixel are not supported");
    const bool topDown = storedHeight < 0;
    const std::int64_t height = topDown ? -std::int64_t{storedHeight} : storedHeight;
    if (width <= 0 || height <= 0 || std::uint64_t(width) * std::uint64_t(height) > kMaxPixels)
        Fail("bad size " + std::to_string(width) + " x " + std::to_string(storedHeight));

    std::vector<std::uint32_t> palette;
    if (bitsPerPixel <= 8) {
        const std::uint32_t capacity = 1u << bitsPerPixel;
        const std::uint32_t count = coloursUsed == 0 ? capacity : coloursUsed;
        if (count > capacity)
            Fail("a palette of " + std::to_string(count) + " colours for " + std::to_string(bitsPerPixel) + " bits");
        const std::size_t at = kFileHeaderSize + infoSize;
        for (std::uint32_t i = 0; i < count; ++i)
            palette.push_back(0xFF000000u | in.Byte(at + 4 * i + 2) << 16 | in.Byte(at + 4 * i + 1) << 8 |
                              in.Byte(at + 4 * i));
    }

    // Rows are padded to whole 4-byte words.
    const std::uint64_t stride = (std::uint64_t(width) * bitsPerPixel + 31) / 32 * 4;
    if (pixelOffset + stride * std::uint64_t(height) > bytes.size())
        Fail("the pixel data ends early");

    Bitmap out(width, static_cast<int>(height));
    for (int y = 0; y < out.height; ++y) {
        const int storedRow = topDown ? y : out.height - 1 - y;
        const std::size_t row = pixelOffset + static_cast<std::size_t>(stride) * storedRow;
        for (int x = 0; x < width; ++x) {
            std::uint32_t& pixel = out.At(x, y);
            if (bitsPerPixel >= 24) {
                const std::size_t at = row + static_cast<std::size_t>(x) * (bitsPerPixel / 8);
                pixel = 0xFF000000u | bytes[at + 2] << 16 | bytes[at + 1] << 8 | bytes[at];
                continue;
            }
            const std::size_t bit = static_cast<std::size_t>(x) * bitsPerPixel;
            const std::uint32_t shift = 8 - bitsPerPixel - bit % 8;
            const std::uint32_t index = (bytes[row + bit / 8] >> shift) & ((1u << bitsPerPixel) - 1);
            if (index >= palette.size())
                Fail("palette entry " + std::to_string(index) + " does not exist");
            pixel = index == 0 && transparency == BmpTransparency::PaletteEntryZero ? 0u : palette[index];
        }
    }
    return out;
}

}  // namespace gfx

#include "platform/graphics/bmp_image.h"

#include "platform/text/exception.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace gfx;

namespace {

// A BMP file written field by field: `rows` are the stored rows (already
// padded), in the order they are stored.
struct BmpFile {
    std::int32_t width = 2;
    std::int32_t height = 2;  // negative: top-down
    std::uint16_t bitsPerPixel = 8;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;
    std::vector<std::uint32_t> palette;  // 0x00RRGGBB
    std::vector<std::vector<std::uint8_t>> rows;
};

void Put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::vector<std::uint8_t> Write(const BmpFile& file)
{
    const std::uint32_t pixelOffset = 14 + 40 + static_cast<std::uint32_t>(file.palette.size()) * 4;
    std::vector<std::uint8_t> out{'B', 'M'};
    Put(out, 0, 4);  // file size, which readers do not need
    Put(out, 0, 4);
    Put(out, pixelOffset, 4);
    Put(out, 40, 4);
    Put(out, static_cast<std::uint32_t>(file.width), 4);
    Put(out, static_cast<std::uint32_t>(file.height), 4);
    Put(out, 1, 2);
    Put(out, file.bitsPerPixel, 2);
    Put(out, file.compression, 4);
    Put(out, 0, 4);
    Put(out, 2835, 4);
    Put(out, 2835, 4);
    Put(out, file.coloursUsed, 4);
    Put(out, 0, 4);
    for (std::uint32_t rgb : file.palette)
        Put(out, rgb, 4);  // blue, green, red, unused
    for (const auto& row : file.rows)
        out.insert(out.end(), row.begin(), row.end());
    return out;
}

constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kMagenta = 0xFF00FF;

std::vector<std::uint32_t> Pixels(const Bitmap& b)
{
    return b.pixels;
}

TEST(Bmp, DecodesEachStoredLayoutIntoTopDownPixels)
{
    struct Case {
        const char* what;
        BmpFile file;
        BmpTransparency transparency;
        std::vector<std::uint32_t> expected;  // top row first
    };
    const Case cases[] = {
        {"8 bits, bottom-up, entry 0 see-through",
         {2, 2, 8, 0, 3, {kMagenta, kRed, kGreen}, {{2, 0, 0, 0}, {1, 2, 0, 0}}},
         BmpTransparency::PaletteEntryZero,
         {0xFF000000 | kRed, 0xFF000000 | kGreen, 0xFF000000 | kGreen, 0}},
        {"8 bits, entry 0 kept opaque",
         {1, 1, 8, 0, 2, {kMagenta, kRed}, {{0, 0, 0, 0}}},
         BmpTransparency::None,
         {0xFF000000 | kMagenta}},
        {"4 bits, top-down, high nibble first",
         {3, -1, 4, 0, 0, std::vector<std::uint32_t>(16, kBlue), {{0x10, 0x20, 0, 0}}},
         BmpTransparency::PaletteEntryZero,
         {0xFF000000 | kBlue, 0, 0xFF000000 | kBlue}},
        {"1 bit, highest bit first",
         {3, 1, 1, 0, 0, {kRed, kGreen}, {{0b0100'0000, 0, 0, 0}}},
         BmpTransparency::None,
         {0xFF000000 | kRed, 0xFF000000 | kGreen, 0xFF000000 | kRed}},
        {"24 bits, rows padded to four bytes",
         {1, 2, 24, 0, 0, {}, {{0xFF, 0x00, 0x00, 0}, {0x00, 0x00, 0xFF, 0}}},
         BmpTransparency::PaletteEntryZero,
         {0xFF000000 | kRed, 0xFF000000 | kBlue}},
        {"32 bits, the fourth byte ignored",
         {2, -1, 32, 0, 0, {}, {{0x00, 0xFF, 0x00, 0x00, 0x01, 0x02, 0x03, 0x7F}}},
         BmpTransparency::None,
         {0xFF000000 | kGreen, 0xFF030201}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bitmap b = DecodeBmp(Write(c.file), c.transparency);
        EXPECT_EQ(b.width, c.file.width);
        EXPECT_EQ(b.height, c.file.height < 0 ? -c.file.height : c.file.height);
        EXPECT_EQ(Pixels(b), c.expected);
    }
}

TEST(Bmp, RefusesWhatItCannotDecodeWithAnException)
{
    const BmpFile good{1, 1, 8, 0, 1, {kRed}, {{0, 0, 0, 0}}};
    std::vector<std::uint8_t> truncated = Write(good);
    truncated.pop_back();
    std::vector<std::uint8_t> notBmp = Write(good);
    notBmp[0] = 'P';
    BmpFile rle = good;
    rle.compression = 1;
    BmpFile sixteenBits = good;
    sixteenBits.bitsPerPixel = 16;
    BmpFile empty = good;
    empty.width = 0;
    BmpFile huge = good;
    huge.width = 1 << 20;
    huge.height = 1 << 20;
    BmpFile missingEntry = good;
    missingEntry.rows = {{1, 0, 0, 0}};
    BmpFile tooManyColours = good;
    tooManyColours.bitsPerPixel = 1;
    tooManyColours.coloursUsed = 3;

    const std::vector<std::uint8_t> inputs[] = {
        {}, {'B', 'M'}, truncated, notBmp, Write(rle), Write(sixteenBits), Write(empty), Write(huge),
        Write(missingEntry), Write(tooManyColours)};
    for (const auto& bytes : inputs) {
        try {
            DecodeBmp(bytes, BmpTransparency::None);
            ADD_FAILURE() << "decoded " << bytes.size() << " bytes";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message.rfind("BMP picture cannot be decoded: ", 0), 0u) << e.Message;
        }
    }
}

}  // namespace

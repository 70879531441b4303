// The committed application icons: the window icon's 8-bit bitmaps that
// SDL loads with index 0 as the transparent colour (magenta), and the icon
// theme's PNGs with soft edges, drawn anew at each size.
#include "artwork_files.h"
#include "picture_probe.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// Most a fully covered pixel's colour (summed over the channels) moves
// when the bitmap's palette holds it.
constexpr int kPaletteRounding = 24;

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

SurfacePtr LoadBitmap(int size) { return SurfacePtr(SDL_LoadBMP(IconFile(ICONS_DIR, size, "bmp").c_str())); }

std::uint8_t IndexAt(const SDL_Surface& surface, int x, int y)
{
    return static_cast<const std::uint8_t*>(surface.pixels)[y * surface.pitch + x];
}

TEST(CommittedIcons, BitmapsLoadAsIndexedPicturesWithMagentaAsIndexZero)
{
    for (int size : kWindowIconSizes) {
        SCOPED_TRACE(size);
        const SurfacePtr bitmap = LoadBitmap(size);
        ASSERT_TRUE(bitmap) << SDL_GetError();
        EXPECT_EQ(bitmap->w, size);
        EXPECT_EQ(bitmap->h, size);
        ASSERT_EQ(bitmap->format->BitsPerPixel, 8);
        const SDL_Palette* palette = bitmap->format->palette;
        ASSERT_NE(palette, nullptr);
        ASSERT_EQ(palette->ncolors, 256);
        const SDL_Color key = palette->colors[0];
        EXPECT_TRUE(key.r == 255 && key.g == 0 && key.b == 255);
        // The corners are see-through, the middle is drawn, and no drawn
        // pixel uses the key colour.
        EXPECT_EQ(IndexAt(*bitmap, 0, 0), 0);
        EXPECT_EQ(IndexAt(*bitmap, size - 1, 0), 0);
        EXPECT_NE(IndexAt(*bitmap, size / 2, size * 3 / 4), 0);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const std::uint8_t index = IndexAt(*bitmap, x, y);
                if (index == 0)
                    continue;
                const SDL_Color c = palette->colors[index];
                EXPECT_FALSE(c.r == 255 && c.g == 0 && c.b == 255) << x << "," << y;
            }
        }
    }
}

const std::uint8_t* PixelAt(const DecodedPicture& png, int x, int y)
{
    return &png.bytes[(std::size_t(y) * png.width + x) * 4];
}

// The PNGs of the bitmaps' sizes are the same drawing with soft edges: at
// least half covered (alpha 128 or more) exactly where the bitmap draws,
// in the bitmap's colours up to its palette's rounding where fully covered.
TEST(CommittedIcons, PngsOfTheBitmapSizesShowTheSameDrawingWithSoftEdges)
{
    for (int size : kWindowIconSizes) {
        SCOPED_TRACE(size);
        const SurfacePtr bitmap = LoadBitmap(size);
        const auto png = DecodePngRgba(IconFile(ICONS_DIR, size, "png"));
        ASSERT_TRUE(bitmap && png);
        ASSERT_EQ(png->width, size);
        ASSERT_EQ(png->height, size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const std::uint8_t index = IndexAt(*bitmap, x, y);
                const std::uint8_t* rgba = PixelAt(*png, x, y);
                EXPECT_EQ(rgba[3] >= 128, index != 0) << x << "," << y << " alpha " << int(rgba[3]);
                if (index == 0 || rgba[3] != 255)
                    continue;
                const SDL_Color c = bitmap->format->palette->colors[index];
                EXPECT_LE(std::abs(rgba[0] - c.r) + std::abs(rgba[1] - c.g) + std::abs(rgba[2] - c.b), kPaletteRounding)
                    << x << "," << y;
            }
        }
    }
}

// Every theme size: square, see-through corners, an opaque body, and soft
// edges (partly covered pixels) rather than a cut-out.
TEST(CommittedIcons, ThemePngsHaveTheirSizeAndSoftEdges)
{
    for (int size : kThemeIconSizes) {
        SCOPED_TRACE(size);
        const auto png = DecodePngRgba(IconFile(ICONS_DIR, size, "png"));
        ASSERT_TRUE(png);
        ASSERT_EQ(png->width, size);
        ASSERT_EQ(png->height, size);
        EXPECT_EQ(PixelAt(*png, 0, 0)[3], 0);
        EXPECT_EQ(PixelAt(*png, size - 1, 0)[3], 0);
        EXPECT_EQ(PixelAt(*png, size / 4, size * 7 / 8)[3], 255);
        int partial = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                partial += PixelAt(*png, x, y)[3] > 0 && PixelAt(*png, x, y)[3] < 255;
        EXPECT_GE(partial, size) << "expected soft edges";
    }
}

// Drawn at each size, not scaled from another: the 256-pixel icon's body
// outline is half a design unit (4 pixels) wide, where an enlargement of
// the 32-pixel icon would give eight.
TEST(CommittedIcons, TheLargestIconIsDrawnAtItsOwnSize)
{
    const auto png = DecodePngRgba(IconFile(ICONS_DIR, 256, "png"));
    ASSERT_TRUE(png);
    // Down the middle column, between the shackle's legs, into the body:
    // count the dark outline pixels where the body starts (y 116 = 14.5 units).
    int outline = 0;
    for (int y = 110; y < 140; ++y) {
        const std::uint8_t* p = PixelAt(*png, 128, y);
        outline += p[3] == 255 && p[0] < 0x30 && p[1] < 0x40 && p[2] < 0x60;
    }
    EXPECT_GE(outline, 3);
    EXPECT_LE(outline, 5);
}

}  // namespace

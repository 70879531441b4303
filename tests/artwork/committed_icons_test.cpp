// The committed application icons: 8-bit bitmaps that SDL loads with
// index 0 as the transparent colour (magenta), and PNG twins with alpha.
#include "artwork_files.h"
#include "picture_probe.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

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
    for (int size : kIconSizes) {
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

TEST(CommittedIcons, PngsShowTheBitmapsWithAlphaWhereTheIndexIsZero)
{
    for (int size : kIconSizes) {
        SCOPED_TRACE(size);
        const SurfacePtr bitmap = LoadBitmap(size);
        const auto png = DecodePngRgba(IconFile(ICONS_DIR, size, "png"));
        ASSERT_TRUE(bitmap && png);
        ASSERT_EQ(png->width, size);
        ASSERT_EQ(png->height, size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const std::uint8_t index = IndexAt(*bitmap, x, y);
                const std::uint8_t* rgba = &png->bytes[(std::size_t(y) * size + x) * 4];
                if (index == 0) {
                    EXPECT_EQ(rgba[3], 0) << x << "," << y;
                    continue;
                }
                const SDL_Color c = bitmap->format->palette->colors[index];
                EXPECT_EQ(rgba[3], 255) << x << "," << y;
                EXPECT_TRUE(rgba[0] == c.r && rgba[1] == c.g && rgba[2] == c.b) << x << "," << y;
            }
        }
    }
}

}  // namespace

// The window icon as the program decodes it from the embedded bitmaps.
#include "app/window_icon.h"

#include <gtest/gtest.h>

namespace {

// Both sizes, so that task bars (16) and switchers (32) each get one drawn
// for them.
TEST(WindowIcon, IsThe32And16PixelPicturesWithSeeThroughCorners)
{
    const std::vector<gfx::Bitmap> icon = app::WindowIcon();
    ASSERT_EQ(icon.size(), 2u);
    for (std::size_t i = 0; i < icon.size(); ++i) {
        const gfx::Bitmap& picture = icon[i];
        const int size = i == 0 ? 32 : 16;
        SCOPED_TRACE(size);
        ASSERT_EQ(picture.width, size);
        ASSERT_EQ(picture.height, size);
        for (const auto& [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
            EXPECT_EQ(picture.At(x, y), 0u) << x << "," << y;
        EXPECT_EQ(picture.At(size / 2, size * 3 / 4) >> 24, 0xFFu);
    }
}

}  // namespace

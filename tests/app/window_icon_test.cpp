// The window icon as the program decodes it from the embedded bitmap.
#include "app/window_icon.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowIcon, IsThe32PixelPictureWithSeeThroughCorners)
{
    const std::vector<gfx::Bitmap> icon = app::WindowIcon();
    ASSERT_EQ(icon.size(), 1u);
    const gfx::Bitmap& picture = icon[0];
    ASSERT_EQ(picture.width, 32);
    ASSERT_EQ(picture.height, 32);
    for (const auto& [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}})
        EXPECT_EQ(picture.At(x, y), 0u) << x << "," << y;
    EXPECT_EQ(picture.At(16, 24) >> 24, 0xFFu);
}

}  // namespace

#include "platform/graphics/bitmap_enlarge.h"

#include <gtest/gtest.h>

namespace {

using namespace gfx;

Bitmap Row(std::initializer_list<std::uint32_t> pixels)
{
    Bitmap b(static_cast<int>(pixels.size()), 1);
    std::copy(pixels.begin(), pixels.end(), b.pixels.begin());
    return b;
}

TEST(EnlargeSmoothly, MakesThePictureFactorTimesLargerAndKeepsFlatAreasExact)
{
    for (int factor : {1, 2, 3, 4}) {
        const Bitmap flat(5, 3, 0xFF3A6DC0);
        const Bitmap big = EnlargeSmoothly(flat, factor);
        EXPECT_EQ(big.width, 5 * factor);
        EXPECT_EQ(big.height, 3 * factor);
        EXPECT_EQ(big.pixels, std::vector<std::uint32_t>(big.pixels.size(), 0xFF3A6DC0)) << factor;
    }
    EXPECT_TRUE(EnlargeSmoothly(Bitmap(), 2).IsEmpty());
    EXPECT_EQ(EnlargeSmoothly(Row({1, 2}), 0).pixels, Row({1, 2}).pixels);
}

// Between two pixels the colour steps through the quarter and three-quarter
// points at 2x; at the ends it holds the edge pixel.
TEST(EnlargeSmoothly, BlendsBetweenPixelCentresAndHoldsTheEdges)
{
    const Bitmap big = EnlargeSmoothly(Row({0xFF000000, 0xFFFFFFFF}), 2);
    ASSERT_EQ(big.width, 4);
    ASSERT_EQ(big.height, 2);
    const std::uint32_t expected[] = {0xFF000000, 0xFF404040, 0xFFBFBFBF, 0xFFFFFFFF};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(big.At(x, y), expected[x]) << x << "," << y;

    const Bitmap thrice = EnlargeSmoothly(Row({0xFF000000, 0xFFFFFFFF}), 3);
    // Centres of source pixels 0 and 1 fall on output columns 1 and 4.
    EXPECT_EQ(thrice.At(0, 0), 0xFF000000u);
    EXPECT_EQ(thrice.At(1, 0), 0xFF000000u);
    EXPECT_EQ(thrice.At(2, 0), 0xFF555555u);
    EXPECT_EQ(thrice.At(3, 0), 0xFFAAAAAAu);
    EXPECT_EQ(thrice.At(4, 0), 0xFFFFFFFFu);
    EXPECT_EQ(thrice.At(5, 0), 0xFFFFFFFFu);
}

// A transparent neighbour fades the alpha, not the colour: no dark fringe
// from the transparent pixel's (black) colour.
TEST(EnlargeSmoothly, TransparentNeighboursLendNoColour)
{
    const Bitmap big = EnlargeSmoothly(Row({0xFFFF8000, 0x00000000}), 2);
    EXPECT_EQ(big.At(0, 0), 0xFFFF8000u);
    EXPECT_EQ(big.At(1, 0), 0xBFFF8000u);
    EXPECT_EQ(big.At(2, 0), 0x40FF8000u);
    EXPECT_EQ(big.At(3, 0), 0x00000000u);
}

}  // namespace

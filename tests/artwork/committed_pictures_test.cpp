// The committed frame pictures: the form the frame's JPEG decoding expects,
// and seamless joins where pieces meet on screen.
#include "artwork_files.h"
#include "picture_probe.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

DecodedPicture Load(std::string_view name, int scale)
{
    auto picture = DecodeJpegRgb(ReadBytes(CommittedPicture(name, scale)));
    if (!picture)
        ADD_FAILURE() << ScaledPictureName(name, scale) << " does not decode";
    return picture.value_or(DecodedPicture{});
}

const std::uint8_t* Pixel(const DecodedPicture& picture, int x, int y)
{
    return &picture.bytes[(std::size_t(y) * picture.width + x) * 3];
}

// Largest channel difference between two pixels.
int Difference(const std::uint8_t* a, const std::uint8_t* b)
{
    int most = 0;
    for (int c = 0; c < 3; ++c)
        most = std::max(most, std::abs(int(a[c]) - int(b[c])));
    return most;
}

TEST(CommittedFramePictures, AreBaselineColourJpegsWithoutSubsamplingAtTheirSizes)
{
    for (int scale : kPictureScales) {
        for (const FramePictureSize& expected : kFramePictures) {
            SCOPED_TRACE(ScaledPictureName(expected.name, scale));
            const auto facts = ProbeJpeg(ReadBytes(CommittedPicture(expected.name, scale)));
            ASSERT_TRUE(facts);
            EXPECT_EQ(facts->width, expected.width * scale);
            EXPECT_EQ(facts->height, expected.height * scale);
            EXPECT_EQ(facts->components, 3);
            EXPECT_EQ(facts->precision, 8);
            EXPECT_TRUE(facts->ycbcr);
            EXPECT_TRUE(facts->unsubsampled);
            EXPECT_FALSE(facts->progressive);
            EXPECT_FALSE(facts->arithmetic);
            EXPECT_EQ(facts->frameMarker, 0xC0) << "not a baseline (SOF0) frame";
        }
    }
}

// The title bar shows title-left, then title-center from x 81, then
// title-right over it from W - 94 (all times the scale): for any W the
// visible rows must continue across both joins exactly.
TEST(CommittedFramePictures, TitlePiecesJoinTheMiddleWithoutASeam)
{
    for (int scale : kPictureScales) {
        SCOPED_TRACE(scale);
        const DecodedPicture left = Load("title-left", scale);
        const DecodedPicture middle = Load("title-center", scale);
        const DecodedPicture right = Load("title-right", scale);
        ASSERT_FALSE(left.bytes.empty() || middle.bytes.empty() || right.bytes.empty());
        for (int y = 0; y < 40 * scale; ++y) {
            SCOPED_TRACE(y);
            const std::uint8_t* reference = Pixel(middle, 0, y);
            for (int x = 1; x < middle.width; ++x)
                ASSERT_EQ(Difference(Pixel(middle, x, y), reference), 0) << "title-center varies at column " << x;
            for (int x = 80 * scale; x < left.width; ++x)
                EXPECT_EQ(Difference(Pixel(left, x, y), reference), 0) << "title-left's last column " << x;
            for (int x = 0; x < 8 * scale; ++x)
                EXPECT_EQ(Difference(Pixel(right, x, y), reference), 0) << "title-right column " << x;
        }
    }
}

// Borders repeat down their length and the bottom edge along its length,
// so any window height or width shows them without steps.
TEST(CommittedFramePictures, EdgePiecesRepeatAlongTheirLength)
{
    for (int scale : kPictureScales) {
        SCOPED_TRACE(scale);
        for (std::string_view name : {"border-left", "border-right"}) {
            SCOPED_TRACE(name);
            const DecodedPicture border = Load(name, scale);
            ASSERT_FALSE(border.bytes.empty());
            for (int y = 1; y < border.height; ++y)
                for (int x = 0; x < border.width; ++x)
                    ASSERT_EQ(Difference(Pixel(border, x, y), Pixel(border, x, 0)), 0) << x << "," << y;
        }
        const DecodedPicture bottom = Load("bottom-center", scale);
        ASSERT_FALSE(bottom.bytes.empty());
        // Its first 8 columns (window x 8..15 at scale 1) finish the
        // bottom-left corner.
        const int plain = 8 * scale;
        for (int y = 0; y < bottom.height; ++y)
            for (int x = plain + 1; x < bottom.width; ++x)
                ASSERT_EQ(Difference(Pixel(bottom, x, y), Pixel(bottom, plain, y)), 0) << x << "," << y;
    }
}

// Where the title bar ends (row 39) the side borders begin (window row 40):
// their columns must carry on with nearly the same colours.
TEST(CommittedFramePictures, SideBordersContinueTheTitleEnds)
{
    constexpr int kTolerance = 24;  // JPEG rounding in different blocks; a mismatch in design is far larger
    for (int scale : kPictureScales) {
        SCOPED_TRACE(scale);
        const DecodedPicture titleLeft = Load("title-left", scale);
        const DecodedPicture titleRight = Load("title-right", scale);
        const DecodedPicture borderLeft = Load("border-left", scale);
        const DecodedPicture borderRight = Load("border-right", scale);
        ASSERT_FALSE(titleLeft.bytes.empty() || titleRight.bytes.empty());
        ASSERT_FALSE(borderLeft.bytes.empty() || borderRight.bytes.empty());
        const int lastTitleRow = 40 * scale - 1;
        for (int x = 0; x < 10 * scale; ++x)
            EXPECT_LE(Difference(Pixel(titleLeft, x, lastTitleRow), Pixel(borderLeft, x, 0)), kTolerance)
                << "left column " << x;
        for (int x = 0; x < 13 * scale; ++x)
            EXPECT_LE(Difference(Pixel(titleRight, 81 * scale + x, lastTitleRow), Pixel(borderRight, x, 0)), kTolerance)
                << "right column " << x;
    }
}

}  // namespace

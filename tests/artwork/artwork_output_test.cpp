// frame_artwork must still draw exactly the committed pictures and icons:
// they are its output, and a change to the drawing code has to come with
// freshly generated files.
#include "artwork_files.h"
#include "picture_probe.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class ArtworkOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder_ = std::filesystem::temp_directory_path() / ("frame-artwork-" + test + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string Quoted(const std::filesystem::path& path) const { return "'" + path.string() + "'"; }

    std::filesystem::path folder_;
};

TEST_F(ArtworkOutput, RedrawnFramePicturesAreByteIdenticalToTheCommittedOnes)
{
    ASSERT_EQ(RunFrameArtwork("pictures " + Quoted(folder_)), 0);
    for (const FramePictureSize& picture : kFramePictures) {
        SCOPED_TRACE(picture.name);
        const auto committed = ReadBytes(CommittedPicture(picture.name));
        ASSERT_FALSE(committed.empty());
        EXPECT_TRUE(ReadBytes(folder_ / (std::string(picture.name) + ".jpg")) == committed)
            << "regenerate forms/NeoWin/pictures with frame_artwork";
    }
}

TEST_F(ArtworkOutput, RedrawnIconsMatchTheCommittedOnes)
{
    ASSERT_EQ(RunFrameArtwork("icons " + Quoted(folder_)), 0);
    for (int size : kWindowIconSizes) {
        SCOPED_TRACE(size);
        const auto committedBmp = ReadBytes(IconFile(ICONS_DIR, size, "bmp"));
        ASSERT_FALSE(committedBmp.empty());
        EXPECT_TRUE(ReadBytes(IconFile(folder_, size, "bmp")) == committedBmp);
    }
    for (int size : kThemeIconSizes) {
        SCOPED_TRACE(size);
        // PNG bytes depend on the zlib at hand; the pixels must not.
        const auto made = DecodePngRgba(IconFile(folder_, size, "png"));
        const auto committed = DecodePngRgba(IconFile(ICONS_DIR, size, "png"));
        ASSERT_TRUE(made && committed);
        EXPECT_TRUE(made->bytes == committed->bytes);
    }
    const auto committedSvg = ReadBytes(std::filesystem::path(ICONS_DIR) / "cipherlet.svg");
    ASSERT_FALSE(committedSvg.empty());
    EXPECT_TRUE(ReadBytes(folder_ / "cipherlet.svg") == committedSvg);
}

TEST_F(ArtworkOutput, PreviewShowsEachPictureAtItsFramePlace)
{
    const int w = 415, h = 322;
    const auto ppm = folder_ / "preview.ppm";
    std::filesystem::create_directories(folder_);
    ASSERT_EQ(RunFrameArtwork("preview '" PICTURES_DIR "' 415 322 " + Quoted(ppm) + " minmax"), 0);
    const auto bytes = ReadBytes(ppm);
    const std::string header = "P6\n415 322\n255\n";
    ASSERT_EQ(bytes.size(), header.size() + std::size_t{w} * h * 3);
    ASSERT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));
    auto previewAt = [&](int x, int y) {
        const std::size_t at = header.size() + (std::size_t(y) * w + x) * 3;
        return std::vector<std::uint8_t>(bytes.begin() + long(at), bytes.begin() + long(at) + 3);
    };

    struct Placement {
        const char* picture;
        int pictureX, pictureY;  // a pixel of the picture
        int windowX, windowY;    // where the frame shows it
    };
    const Placement placements[] = {
        {"title-left", 20, 15, 20, 15},
        {"title-center", 0, 2, 81, 2},
        {"title-right", 0, 30, w - 94, 30},
        {"title-right", 93, 39, w - 1, 39},
        {"button-min", 8, 9, w - 55 + 8, 13},
        {"button-max", 8, 9, w - 38 + 8, 13},
        {"button-close", 0, 0, w - 21, 4},
        {"button-close", 16, 18, w - 5, 22},
        {"border-left", 3, 0, 3, 40},
        {"border-right", 12, h - 53, w - 1, h - 13},
        {"bottom-left", 7, 5, 7, h - 7},
        {"bottom-center", 0, 3, 8, h - 9},   // covers bottom-left's last two columns
        {"bottom-right", 11, 11, w - 1, h - 1},  // only its first 12 columns show
    };
    for (const Placement& p : placements) {
        SCOPED_TRACE(p.picture);
        const auto picture = DecodeJpegRgb(ReadBytes(CommittedPicture(p.picture)));
        ASSERT_TRUE(picture);
        const std::size_t at = (std::size_t(p.pictureY) * picture->width + p.pictureX) * 3;
        const std::vector<std::uint8_t> expected(picture->bytes.begin() + long(at), picture->bytes.begin() + long(at) + 3);
        EXPECT_EQ(previewAt(p.windowX, p.windowY), expected) << "window pixel " << p.windowX << "," << p.windowY;
    }
}

TEST_F(ArtworkOutput, RefusesBadCommandLinesWithStatusOne)
{
    std::filesystem::create_directories(folder_);  // so only the arguments can be at fault
    const std::string out = Quoted(folder_ / "out.ppm");
    const std::string pictures = "'" PICTURES_DIR "'";
    const std::string cases[] = {
        "",
        "pictures",
        "paint " + Quoted(folder_),
        "preview " + pictures + " 4l5 322 " + out,
        "preview " + pictures + " 50 322 " + out,
        "preview " + pictures + " 415 322 " + out + " sideways",
        "preview " + Quoted(folder_ / "missing") + " 415 322 " + out,
    };
    for (const std::string& arguments : cases)
        EXPECT_EQ(RunFrameArtwork(arguments), 1) << "frame_artwork " << arguments;
}

}  // namespace

// The first frame kept between runs: what holds, what makes an entry stale,
// and that a damaged file is never used.
#include "platform/graphics/first_frame_cache.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace gfx;

namespace {

const std::vector<std::uint8_t> kTitle = {0xFF, 0xD8, 1, 2, 3, 4, 5, 6, 7, 8, 9};
const std::vector<std::uint8_t> kButton = {0xFF, 0xD8, 9, 8, 7};

FontRequest Song(int height)
{
    FontRequest request;
    request.height = height;
    return request;
}

Glyph GlyphOfSize(int width, int height, int advance)
{
    Glyph g;
    g.mask.width = width;
    g.mask.height = height;
    for (int i = 0; i < width * height; ++i)
        g.mask.coverage.push_back(static_cast<std::uint8_t>(i * 37));
    g.left = 1;
    g.top = height;
    g.advance = advance;
    g.fromBitmapStrike = true;
    return g;
}

bool SameGlyph(const Glyph& a, const Glyph& b)
{
    return a.mask.width == b.mask.width && a.mask.height == b.mask.height && a.mask.coverage == b.mask.coverage &&
           a.left == b.left && a.top == b.top && a.advance == b.advance && a.fromBitmapStrike == b.fromBitmapStrike;
}

// Font files whose stamps a case can change.
struct Stamps {
    std::map<std::string, std::string> of{{"/fonts/uming.ttc", "1"}};
    FirstFrameCache::Stamp Function()
    {
        return [this](const std::string& path) { return of[path]; };
    }
};

const FontMetrics kMetrics{12, 11, 2, 1, 1, 4, "AR PL UMing CN"};

// A run that drew both pictures at scale 1, read a third it did not draw,
// and drew two characters of a font.
std::string FirstRun(Stamps& stamps)
{
    FirstFrameCache cache("", "", "build 1", stamps.Function());
    EXPECT_FALSE(cache.WasRead());
    auto title = std::make_shared<const Bitmap>(Bitmap(3, 2, 0xFF112233));
    auto button = std::make_shared<const Bitmap>(Bitmap(1, 1, 0xFF445566));
    EXPECT_FALSE(cache.SizeOf(kTitle));
    EXPECT_EQ(cache.PixelsOf(kTitle, 1), nullptr);
    cache.KeepPixels(kTitle, {3, 2}, 1, title);
    cache.KeepPixels(kButton, {1, 1}, 1, button);
    cache.KeepSize(std::vector<std::uint8_t>{0xFF, 0xD8, 0}, {7, 7});
    EXPECT_EQ(cache.MetricsOf(Song(-12), "/fonts/uming.ttc", 0), nullptr);
    cache.KeepMetrics(Song(-12), "/fonts/uming.ttc", 0, kMetrics);
    cache.KeepGlyph(Song(-12), "/fonts/uming.ttc", 0, U'K', GlyphOfSize(6, 9, 7));
    cache.KeepGlyph(Song(-12), "/fonts/uming.ttc", 0, U'明', GlyphOfSize(12, 12, 12));
    EXPECT_TRUE(cache.Missed());
    return cache.Contents();
}

TEST(FirstFrameCache, AnUnchangedStartFindsEverythingAndNeedsNoWrite)
{
    Stamps stamps;
    const std::string file = FirstRun(stamps);
    FirstFrameCache cache("", file, "build 1", stamps.Function());
    ASSERT_TRUE(cache.WasRead());
    const auto size = cache.SizeOf(kTitle);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 3);
    EXPECT_EQ(size->height, 2);
    const auto title = cache.PixelsOf(kTitle, 1);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->pixels, Bitmap(3, 2, 0xFF112233).pixels);
    ASSERT_NE(cache.PixelsOf(kButton, 1), nullptr);
    ASSERT_TRUE(cache.SizeOf(std::vector<std::uint8_t>{0xFF, 0xD8, 0}));
    const FontMetrics* metrics = cache.MetricsOf(Song(-12), "/fonts/uming.ttc", 0);
    ASSERT_NE(metrics, nullptr);
    EXPECT_EQ(*metrics, kMetrics);
    const Glyph* ming = cache.GlyphOf(Song(-12), "/fonts/uming.ttc", 0, U'明');
    ASSERT_NE(ming, nullptr);
    EXPECT_TRUE(SameGlyph(*ming, GlyphOfSize(12, 12, 12)));
    EXPECT_EQ(ming->face, nullptr);
    EXPECT_FALSE(cache.Missed());
    EXPECT_EQ(cache.Contents(), file) << "what was used is what the file held";
}

TEST(FirstFrameCache, WhatChangedIsNotTakenAndWhatWasNotUsedDropsOut)
{
    Stamps stamps;
    const std::string file = FirstRun(stamps);
    {
        FirstFrameCache otherBuild("", file, "build 2", stamps.Function());
        EXPECT_FALSE(otherBuild.WasRead());
        EXPECT_FALSE(otherBuild.SizeOf(kTitle));
        EXPECT_EQ(otherBuild.MetricsOf(Song(-12), "/fonts/uming.ttc", 0), nullptr);
    }
    FirstFrameCache cache("", file, "build 1", stamps.Function());
    ASSERT_TRUE(cache.WasRead());
    EXPECT_EQ(cache.PixelsOf(kTitle, 2), nullptr) << "another scale";
    EXPECT_EQ(cache.PixelsOf(std::vector<std::uint8_t>{0xFF, 0xD8, 1, 2, 3, 4, 5, 6, 7, 8, 0}, 1), nullptr)
        << "other bytes of the same length";
    EXPECT_EQ(cache.MetricsOf(Song(-24), "/fonts/uming.ttc", 0), nullptr) << "another size (the font at scale 2)";
    EXPECT_EQ(cache.MetricsOf(Song(-12), "/fonts/uming.ttc", 1), nullptr) << "another face of the collection";
    EXPECT_EQ(cache.MetricsOf(Song(-12), "/fonts/dejavu.ttf", 0), nullptr) << "another face file";
    EXPECT_EQ(cache.GlyphOf(Song(-12), "/fonts/uming.ttc", 0, U'x'), nullptr) << "a character not drawn";
    EXPECT_TRUE(cache.Missed());

    // The font file changed since: its glyphs are not taken, the pictures are.
    stamps.of["/fonts/uming.ttc"] = "2";
    FirstFrameCache changedFont("", file, "build 1", stamps.Function());
    EXPECT_EQ(changedFont.MetricsOf(Song(-12), "/fonts/uming.ttc", 0), nullptr);
    EXPECT_EQ(changedFont.GlyphOf(Song(-12), "/fonts/uming.ttc", 0, U'K'), nullptr);
    EXPECT_NE(changedFont.PixelsOf(kButton, 1), nullptr);

    // Only the button was used: the next file holds it alone.
    FirstFrameCache next("", changedFont.Contents(), "build 1", stamps.Function());
    ASSERT_TRUE(next.WasRead());
    EXPECT_NE(next.PixelsOf(kButton, 1), nullptr);
    EXPECT_FALSE(next.SizeOf(kTitle));
    EXPECT_EQ(next.MetricsOf(Song(-12), "/fonts/uming.ttc", 0), nullptr);
}

TEST(FirstFrameCache, ADamagedFileIsIgnoredAsAWhole)
{
    Stamps stamps;
    const std::string file = FirstRun(stamps);
    std::vector<std::pair<std::string, std::string>> damaged;
    for (std::size_t length : {std::size_t{0}, std::size_t{5}, std::size_t{8}, std::size_t{20}, file.size() / 2,
                               file.size() - 1})
        damaged.emplace_back("cut to " + std::to_string(length) + " bytes", file.substr(0, length));
    damaged.emplace_back("a byte more", file + '\0');
    // Every byte flipped in turn: the header, the checksum, counts, sizes,
    // pixels and masks.
    for (std::size_t at = 0; at < file.size(); ++at) {
        std::string flipped = file;
        flipped[at] = static_cast<char>(flipped[at] ^ 0x41);
        damaged.emplace_back("byte " + std::to_string(at) + " changed", flipped);
    }
    for (const auto& [what, contents] : damaged) {
        FirstFrameCache cache("", contents, "build 1", stamps.Function());
        EXPECT_FALSE(cache.WasRead()) << what;
        EXPECT_FALSE(cache.SizeOf(kTitle)) << what;
        EXPECT_EQ(cache.PixelsOf(kButton, 1), nullptr) << what;
        EXPECT_EQ(cache.GlyphOf(Song(-12), "/fonts/uming.ttc", 0, U'K'), nullptr) << what;
        EXPECT_TRUE(cache.Missed()) << what << ": so the next file is written whole";
    }
}

TEST(FirstFrameCache, AfterTheFirstFrameNothingIsHeldOrKept)
{
    Stamps stamps;
    FirstFrameCache cache("", FirstRun(stamps), "build 1", stamps.Function());
    ASSERT_NE(cache.PixelsOf(kTitle, 1), nullptr);
    cache.Finish();
    EXPECT_EQ(cache.PixelsOf(kTitle, 1), nullptr);
    EXPECT_EQ(cache.MetricsOf(Song(-12), "/fonts/uming.ttc", 0), nullptr);
    cache.KeepPixels(kTitle, {3, 2}, 1, std::make_shared<const Bitmap>(Bitmap(3, 2)));
    EXPECT_EQ(cache.PixelsOf(kTitle, 1), nullptr);
}

}  // namespace

#include "platform/graphics/canvas.h"
#include "platform/graphics/font_engine.h"
#include "platform/graphics/glyph_renderer.h"
#include "tests/platform/graphics/changed_pixels.h"
#include "tests/platform/graphics/fontconfig/fontconfig_setup.h"
#include "tests/platform/graphics/song_request.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

using namespace gfx;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
const std::string kUMing = "AR PL UMing";

bool IsUMing(const FontFace* face) { return face && face->family.rfind(kUMing, 0) == 0; }

long long Ink(const Bitmap& b)
{
    long long sum = 0;
    for (std::uint32_t p : b.pixels)
        sum += 255 - (p & 0xFF);  // black text on white: darkness of the blue channel
    return sum;
}

class Fonts : public testing::Test {
protected:
    FontEngine engine;
};

TEST_F(Fonts, SongNamesResolveToUMingAndOtherNamesThroughFontconfig)
{
    for (const char* name : {"宋体", "SimSun", "NSimSun", "新宋体", "simsun"}) {
        FontRequest request = Song(-12);
        request.name = name;
        EXPECT_TRUE(IsUMing(engine.Get(request).MainFace())) << name;
    }
    FontRequest dejavu;
    dejavu.name = "DejaVu Sans";
    ASSERT_NE(engine.Get(dejavu).MainFace(), nullptr);
    EXPECT_EQ(engine.Get(dejavu).MainFace()->family, "DejaVu Sans");
    EXPECT_EQ(&engine.Get(dejavu), &engine.Get(dejavu));  // resolved once
}

TEST_F(Fonts, FallsBackPerCharacterToAFaceThatHasIt)
{
    const Font& font = engine.Get(Song(-12));
    for (char32_t c : {U'明', U'：', U'K'}) {
        const Glyph& g = font.GlyphFor(c);
        EXPECT_TRUE(IsUMing(g.face)) << static_cast<unsigned>(c);
        EXPECT_FALSE(g.mask.IsEmpty()) << static_cast<unsigned>(c);
    }
    // U+2603 SNOWMAN and U+1F600 are not in UMing.
    for (char32_t c : {U'☃', U'\U0001F600'}) {
        const Glyph& g = font.GlyphFor(c);
        ASSERT_NE(g.face, nullptr) << static_cast<unsigned>(c);
        EXPECT_FALSE(IsUMing(g.face)) << g.face->family;
        EXPECT_EQ(FT_Get_Char_Index(g.face->face, c) != 0, true) << g.face->family;
        EXPECT_FALSE(g.mask.IsEmpty()) << static_cast<unsigned>(c);
        EXPECT_GT(g.advance, 0);
    }
}

TEST_F(Fonts, TwelvePixelSongUsesTheCrispBitmapsAndLargerSizesAreSmoothed)
{
    struct Case {
        int height;
        bool strike;
    };
    for (const Case c : {Case{-12, true}, Case{-19, false}}) {
        const Glyph& g = engine.Get(Song(c.height)).GlyphFor(U'明');
        EXPECT_EQ(g.fromBitmapStrike, c.strike) << c.height;
        std::set<int> levels(g.mask.coverage.begin(), g.mask.coverage.end());
        const bool onlyOnOff = levels == std::set<int>{0, 255};
        EXPECT_EQ(onlyOnOff, c.strike) << c.height;
    }
}

// The scaled font has the same faces at the scaled size: the 12-pixel Song
// at 2x and 3x comes from the outline, smoothed, not from the strike.
TEST_F(Fonts, ScaledFontsRenderTheSameFacesAtTheScaledSizeFromTheOutline)
{
    const Font& font = engine.Get(Song(-12));
    EXPECT_EQ(&font.AtScale(1), &font);
    for (int scale : {2, 3}) {
        SCOPED_TRACE(scale);
        const Font& scaled = font.AtScale(scale);
        EXPECT_EQ(&font.AtScale(scale), &scaled);
        EXPECT_EQ(scaled.PixelSize(), 12 * scale);
        ASSERT_TRUE(IsUMing(scaled.MainFace()));
        const Glyph& small = font.GlyphFor(U'明');
        const Glyph& large = scaled.GlyphFor(U'明');
        EXPECT_FALSE(large.fromBitmapStrike);
        EXPECT_TRUE(std::any_of(large.mask.coverage.begin(), large.mask.coverage.end(),
                                [](std::uint8_t a) { return a > 0 && a < 255; }));
        EXPECT_EQ(large.advance, small.advance * scale);
        EXPECT_NEAR(large.mask.width, small.mask.width * scale, scale + 1);
        EXPECT_NEAR(large.mask.height, small.mask.height * scale, scale + 1);
    }
    FontRequest cell = Song(15);  // a cell height scales the same way
    EXPECT_EQ(engine.Get(cell).AtScale(2).Request().height, 30);
}

// At 2x the text lies where layout measured it, scaled, with the ink of the
// 24-pixel rendering: not the 12-pixel glyphs blown up.
TEST_F(Fonts, TextOnAScaledCanvasIsDrawnAtTheScaledSizeWhereLayoutPutsIt)
{
    const Font& font = engine.Get(Song(-12));
    const std::u32string text = U"明文 Key";
    Bitmap small(60, 20, kWhite);
    Canvas(small).DrawText(2, 3, text, font, clBlack);
    Bitmap large(120, 40, kWhite);
    Canvas canvas(large, 2);
    canvas.DrawText(2, 3, text, font, clBlack);

    const TRect smallBox = PixelsOtherThan(small, kWhite), largeBox = PixelsOtherThan(large, kWhite);
    ASSERT_FALSE(smallBox.IsEmpty());
    // Within the measured box, scaled.
    EXPECT_GE(largeBox.Left, 4);
    EXPECT_LE(largeBox.Right, (2 + font.TextWidth(text)) * 2);
    EXPECT_GE(largeBox.Top, 6);
    EXPECT_LE(largeBox.Bottom, (3 + font.Height()) * 2);
    EXPECT_NEAR(largeBox.Left, smallBox.Left * 2, 3);
    EXPECT_NEAR(largeBox.Right, smallBox.Right * 2, 3);
    // Not the small glyphs doubled: some 2 x 2 block is not one colour.
    bool finer = false;
    for (int y = 0; y + 1 < large.height && !finer; y += 2)
        for (int x = 0; x + 1 < large.width && !finer; x += 2)
            finer = large.At(x, y) != large.At(x + 1, y) || large.At(x, y) != large.At(x, y + 1);
    EXPECT_TRUE(finer);
}

TEST_F(Fonts, LineMetricsFollowTheHeight)
{
    const Font& twelve = engine.Get(Song(-12));
    EXPECT_EQ(twelve.PixelSize(), 12);
    EXPECT_GE(twelve.Height(), 12);
    EXPECT_LE(twelve.Height(), 14);
    EXPECT_GT(twelve.Ascent(), twelve.Descent());
    EXPECT_EQ(twelve.TextWidth(U"明文"), 2 * twelve.GlyphFor(U'明').advance);
    EXPECT_GE(twelve.GlyphFor(U'明').advance, 11);
    EXPECT_LE(twelve.GlyphFor(U'明').advance, 13);

    for (int cell : {13, 20, 31}) {  // positive heights are the whole cell
        const Font& font = engine.Get(Song(cell));
        EXPECT_NEAR(font.Height(), cell, 1) << cell;
    }
    EXPECT_GT(engine.Get(Song(-19)).Height(), twelve.Height());
}

TEST_F(Fonts, ControlCharactersDrawNothingAndTakeNoRoom)
{
    const Font& font = engine.Get(Song(-12));
    EXPECT_EQ(font.TextWidth(U"\t\n\r\x7F"), 0);
    EXPECT_EQ(font.TextWidth(U"a\tb"), font.TextWidth(U"ab"));
    Bitmap b(40, 20, kWhite);
    Canvas canvas(b);
    canvas.DrawText(2, 2, U"\t\x01\n", font, clBlack);
    EXPECT_EQ(Ink(b), 0);
}

TEST_F(Fonts, DrawingStaysInTheMeasuredBoxAndTheClip)
{
    FontRequest italic;
    italic.name = "DejaVu Sans";
    italic.height = -15;
    italic.italic = true;
    FontRequest ruled = Song(-12);
    ruled.underline = true;
    ruled.strikeOut = true;
    const FontRequest requests[] = {Song(-12), Song(-19, true), ruled, italic};
    const std::u32string text = U"明文数据：Keltmere";
    for (const FontRequest& request : requests) {
        const Font& font = engine.Get(request);
        Bitmap b(400, 60, kWhite);
        Canvas canvas(b);
        canvas.DrawText(7, 5, text, font, clBlack);
        const TRect box = Bounds(7, 5, font.TextWidth(text), font.Height());
        int inked = 0;
        for (int y = 0; y < b.height; ++y) {
            for (int x = 0; x < b.width; ++x) {
                if (b.At(x, y) == kWhite)
                    continue;
                ++inked;
                // A slanted face may lean a pixel or two past its last advance.
                const int slack = request.italic ? 3 : 0;
                EXPECT_TRUE(Bounds(box.Left, box.Top, box.Width() + slack, box.Height()).Contains({x, y}))
                    << request.name << " " << request.height << " pixel " << x << "," << y;
            }
        }
        EXPECT_GT(inked, 50) << request.name;

        Bitmap clipped(400, 60, kWhite);
        Canvas clippedCanvas(clipped);
        clippedCanvas.IntersectClip({20, 8, 60, 12});
        clippedCanvas.DrawText(7, 5, text, font, clBlack);
        for (int y = 0; y < clipped.height; ++y) {
            for (int x = 0; x < clipped.width; ++x) {
                if (clipped.At(x, y) != kWhite) {
                    ASSERT_TRUE((TRect{20, 8, 60, 12}.Contains({x, y}))) << x << "," << y;
                }
            }
        }
        EXPECT_GT(Ink(clipped), 0);
    }
}

TEST_F(Fonts, UnderlineAndStrikeOutRuleTheWholeTextWidth)
{
    const std::u32string text = U"明 文";
    auto fullRows = [&](const FontRequest& request) {
        const Font& font = engine.Get(request);
        Bitmap b(100, 30, kWhite);
        Canvas canvas(b);
        canvas.DrawText(3, 2, text, font, clBlack);
        std::vector<int> rows;
        for (int y = 0; y < b.height; ++y) {
            bool full = true;
            for (int x = 3; x < 3 + font.TextWidth(text); ++x)
                full = full && b.At(x, y) != kWhite;
            if (full)
                rows.push_back(y);
        }
        return rows;
    };
    const int baseline = 2 + engine.Get(Song(-12)).Ascent();
    FontRequest underlined = Song(-12), struck = Song(-12);
    underlined.underline = true;
    struck.strikeOut = true;
    EXPECT_TRUE(fullRows(Song(-12)).empty());
    const std::vector<int> under = fullRows(underlined), through = fullRows(struck);
    ASSERT_EQ(under.size(), 1u);
    EXPECT_GE(under[0], baseline);
    ASSERT_EQ(through.size(), 1u);
    EXPECT_LT(through[0], baseline - 1);
    EXPECT_GT(through[0], 2);
}

TEST_F(Fonts, TextFarOutsideTheBitmapIsSafe)
{
    const Font& font = engine.Get(Song(-12));
    Bitmap b(20, 20, kWhite);
    Canvas canvas(b);
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    canvas.DrawText(kMax - 5, kMax - 5, U"明文数据", font, clBlack);
    canvas.DrawText(kMin, kMin, U"明文数据", font, clBlack);
    canvas.DrawText(kMax, 0, U"明文数据", font, clBlack);
    EXPECT_EQ(Ink(b), 0);
}

TEST_F(Fonts, BoldIsWiderAndDarker)
{
    for (int height : {-12, -19}) {
        const Font& regular = engine.Get(Song(height));
        const Font& bold = engine.Get(Song(height, true));
        const std::u32string text = U"Keltmere明文";
        EXPECT_GT(bold.TextWidth(text), regular.TextWidth(text)) << height;
        Bitmap a(300, 40, kWhite), b(300, 40, kWhite);
        Canvas ca(a), cb(b);
        ca.DrawText(0, 0, text, regular, clBlack);
        cb.DrawText(0, 0, text, bold, clBlack);
        EXPECT_GT(Ink(b), Ink(a) * 5 / 4) << height;
    }
}

// Faces are read from their files through our own stream: what FreeType
// gets from it must be the file, byte for byte, wherever it reads.
TEST_F(Fonts, FacesReadThroughTheStreamMatchTheMappedFile)
{
    const FontFace* uming = engine.Get(Song(-12)).MainFace();
    ASSERT_TRUE(IsUMing(uming));
    FaceCache faces;
    FT_Face mapped = nullptr;
    ASSERT_EQ(FT_New_Face(faces.Library(), uming->file.c_str(), uming->index, &mapped), 0);
    FontFace reference{mapped, mapped->family_name, uming->file, uming->index, nullptr};
    const FontFace* streamed = faces.Open(uming->file, uming->index);
    ASSERT_NE(streamed, nullptr);
    EXPECT_EQ(streamed->family, reference.family);
    EXPECT_EQ(streamed->face->num_glyphs, mapped->num_glyphs);
    // The 12-pixel strike (EBLC/EBDT), outlines (glyf) and the last glyph.
    for (const GlyphStyle style : {GlyphStyle{12, false, false}, GlyphStyle{19, true, false}}) {
        for (char32_t c : {U'明', U'K', U'：'}) {
            const Glyph a = RenderGlyph(reference, FT_Get_Char_Index(mapped, c), style);
            const Glyph b = RenderGlyph(*streamed, FT_Get_Char_Index(streamed->face, c), style);
            EXPECT_FALSE(b.mask.IsEmpty()) << static_cast<unsigned>(c);
            EXPECT_EQ(b.mask.coverage, a.mask.coverage) << static_cast<unsigned>(c) << " " << style.pixelSize;
            EXPECT_EQ(b.advance, a.advance);
        }
        const FT_UInt last = static_cast<FT_UInt>(mapped->num_glyphs - 1);
        EXPECT_EQ(RenderGlyph(*streamed, last, style).mask.coverage, RenderGlyph(reference, last, style).mask.coverage);
    }
    FT_Done_Face(mapped);
}

// A font whose metrics and glyphs an earlier run kept draws the same
// without opening its face; a changed face file is opened again.
TEST(KeptFonts, DrawTheSameWithoutOpeningTheFaceUntilItsFileChanges)
{
    const std::u32string text = U"明文数据：Keltmere";
    const std::vector<FontRequest> requests = {Song(-12), Song(-19, true)};
    std::string stamp = "unchanged";
    const auto stampOf = [&stamp](const std::string&) { return stamp; };

    FirstFrameCache first("", "", "build", stampOf);
    FontEngine drawn;
    drawn.KeepIn(&first);
    for (const FontRequest& r : requests)
        for (char32_t c : text)
            drawn.Get(r).AtScale(2).GlyphFor(c), drawn.Get(r).GlyphFor(c);
    const std::string file = first.Contents();

    for (const char* state : {"unchanged", "changed"}) {
        SCOPED_TRACE(state);
        stamp = state;
        FirstFrameCache kept("", file, "build", stampOf);
        ASSERT_TRUE(kept.WasRead());
        std::ostringstream warnings;
        FontEngine engine(warnings);
        engine.KeepIn(&kept);
        const bool same = stamp == "unchanged";
        for (const FontRequest& r : requests) {
            for (int scale : {1, 2}) {
                const Font& a = drawn.Get(r).AtScale(scale);
                const Font& b = engine.Get(r).AtScale(scale);
                EXPECT_EQ(b.PixelSize(), a.PixelSize());
                EXPECT_EQ(b.Ascent(), a.Ascent());
                EXPECT_EQ(b.Descent(), a.Descent());
                EXPECT_EQ(b.UnderlineOffset(), a.UnderlineOffset());
                EXPECT_EQ(b.LineThickness(), a.LineThickness());
                EXPECT_EQ(b.StrikeOutRise(), a.StrikeOutRise());
                for (char32_t c : text) {
                    const Glyph& ga = a.GlyphFor(c);
                    const Glyph& gb = b.GlyphFor(c);
                    EXPECT_EQ(gb.mask.coverage, ga.mask.coverage) << static_cast<unsigned>(c);
                    EXPECT_EQ(gb.mask.width, ga.mask.width);
                    EXPECT_EQ(std::tie(gb.left, gb.top, gb.advance, gb.fromBitmapStrike),
                              std::tie(ga.left, ga.top, ga.advance, ga.fromBitmapStrike));
                    EXPECT_EQ(gb.face == nullptr, same) << "kept glyphs come without opening the face";
                }
            }
        }
        EXPECT_EQ(kept.Missed(), !same);
        EXPECT_EQ(warnings.str(), "") << "the kept face's family tells that the Song face is there";
    }
}

TEST_F(Fonts, FilesThatAreNoFontsOpenNoFaceAndAreNotRetried)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    const std::string notAFont = (dir / "cipherlet_font_test_not_a_font.ttf").string();
    std::ofstream(notAFont) << "not a font at all";
    FaceCache faces;
    for (const std::string& file : {notAFont, dir.string(), (dir / "cipherlet_no_such_font.ttf").string()}) {
        EXPECT_EQ(faces.Open(file, 0), nullptr) << file;
        EXPECT_EQ(faces.Open(file, 0), nullptr) << file;
    }
    const FontFace* uming = engine.Get(Song(-12)).MainFace();
    ASSERT_NE(uming, nullptr);
    EXPECT_EQ(faces.Open(uming->file, 99999), nullptr);  // no such face in the collection
    const FontFace* second = faces.Open(uming->file, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(faces.Open(uming->file, 1), second);
    EXPECT_NE(second->family, "");
    std::remove(notAFont.c_str());
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(FontWarnings, SaySomethingOnlyWhenAFaceIsMissing)
{
    std::ostringstream out;
    FontEngine engine(out);
    FontRequest dejavu;
    dejavu.name = "DejaVu Sans";
    ASSERT_TRUE(IsUMing(engine.Get(Song(-12)).MainFace()));
    engine.Get(dejavu);
    EXPECT_EQ(out.str(), "");
}

TEST(FontWarnings, WithNoFontsTextStaysBlankAndEachNameSaysOnceWhatToInstall)
{
    FontconfigSetup none({});
    std::ostringstream out;
    FontEngine engine(out);
    const Font& song = engine.Get(Song(-12));
    engine.Get(Song(-16, true));
    FontRequest dejavu;
    dejavu.name = "DejaVu Sans";
    engine.Get(dejavu);
    engine.Get(Song(-12));

    EXPECT_EQ(song.MainFace(), nullptr);
    EXPECT_EQ(song.TextWidth(U"明文 Keltmere"), 0);
    EXPECT_GT(song.Height(), 0);
    Bitmap b(60, 20, kWhite);
    Canvas canvas(b);
    canvas.DrawText(2, 2, U"明文 Keltmere", song, clBlack);
    EXPECT_EQ(Ink(b), 0);

    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 2u) << out.str();
    EXPECT_NE(lines[0].find("\"宋体\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("fonts-arphic-uming"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("\"DejaVu Sans\""), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("fonts-dejavu-core"), std::string::npos) << lines[1];
}

TEST(FontWarnings, AMissingSongFaceNamesItsPackageAndTheFaceDrawnInstead)
{
    std::string dejavuDir;
    {
        std::ostringstream quiet;
        FontEngine engine(quiet);
        FontRequest dejavu;
        dejavu.name = "DejaVu Sans";
        const FontFace* face = engine.Get(dejavu).MainFace();
        ASSERT_NE(face, nullptr);
        dejavuDir = std::filesystem::path(face->file).parent_path().string();
    }
    FontconfigSetup onlyDejaVu({dejavuDir});
    std::ostringstream out;
    FontEngine engine(out);
    const Font& song = engine.Get(Song(-12));
    ASSERT_NE(song.MainFace(), nullptr);
    EXPECT_FALSE(IsUMing(song.MainFace()));
    EXPECT_GT(song.TextWidth(U"Keltmere"), 0);
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 1u) << out.str();
    EXPECT_NE(lines[0].find("fonts-arphic-uming"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("drawing with \"" + song.MainFace()->family + "\""), std::string::npos) << lines[0];
}

}  // namespace

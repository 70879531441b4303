#include "platform/graphics/font_engine.h"
#include "platform/graphics/windows/installed_fonts.h"
#include "platform/graphics/windows/windows_font_finder.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace gfx;

namespace {

FontRequest Named(const char* name, bool bold = false)
{
    FontRequest request;
    request.name = name;
    request.bold = bold;
    return request;
}

TEST(WindowsFontFinder, ChineseNamesGoToWindowsFamilies)
{
    struct Case {
        const char* name;
        const char* family;
    };
    for (const Case c : {Case{"宋体", "SimSun"}, Case{"新宋体", "NSimSun"}, Case{"黑体", "SimHei"},
                         Case{"微软雅黑", "Microsoft YaHei"}, Case{"Tahoma", "Tahoma"}, Case{"", ""}})
        EXPECT_EQ(WindowsFontFinder::FamilyFor(c.name), c.family) << c.name;
}

// What this machine (or Wine prefix) has installed opens in FreeType, by
// its full path, as the face the list names.
TEST(WindowsFontFinder, InstalledFacesOpenAsNamed)
{
    const std::vector<InstalledFace> installed = InstalledFonts();
    ASSERT_FALSE(installed.empty());
    FaceCache faces;
    int opened = 0;
    for (const InstalledFace& face : installed) {
        EXPECT_TRUE(IsFullPath(face.file)) << face.file;
        if (const FontFace* f = faces.Open(face.file, face.index)) {
            ++opened;
            EXPECT_FALSE(f->family.empty()) << face.file;
        }
    }
    EXPECT_GT(opened, 0);
}

TEST(WindowsFontFinder, NamedFaceFirstThenFacesForWhatItLacks)
{
    std::ostringstream notes;
    FontEngine engine(notes);
    const Font& tahoma = engine.Get(Named("Tahoma"));
    ASSERT_NE(tahoma.MainFace(), nullptr);
    EXPECT_EQ(tahoma.MainFace()->family, "Tahoma");
    EXPECT_EQ(tahoma.GlyphFor(U'K').face, tahoma.MainFace());
    EXPECT_FALSE(tahoma.GlyphFor(U'K').mask.IsEmpty());
    // Tahoma has no Chinese: the character comes from a face that has it.
    const Glyph& ming = tahoma.GlyphFor(U'明');
    ASSERT_NE(ming.face, nullptr);
    EXPECT_NE(ming.face, tahoma.MainFace());
    EXPECT_NE(FT_Get_Char_Index(ming.face->face, U'明'), 0u) << ming.face->family;
    EXPECT_EQ(notes.str(), "");
}

TEST(WindowsFontFinder, TheSongNameSaysWhatIsMissingOnlyWhenSimSunIs)
{
    std::ostringstream notes;
    FontEngine engine(notes);
    const Font& song = engine.Get(Named("宋体"));
    ASSERT_NE(song.MainFace(), nullptr);
    if (song.MainFace()->family == "SimSun") {
        EXPECT_EQ(notes.str(), "");
    } else {
        EXPECT_NE(notes.str().find("SimSun is not installed"), std::string::npos) << notes.str();
        EXPECT_NE(notes.str().find("Chinese (Simplified) Supplemental Fonts"), std::string::npos) << notes.str();
        EXPECT_NE(notes.str().find("drawing with \"" + song.MainFace()->family + "\""), std::string::npos)
            << notes.str();
    }
}

}  // namespace

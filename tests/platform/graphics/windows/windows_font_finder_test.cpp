#include "platform/graphics/font_engine.h"
#include "platform/graphics/windows/installed_fonts.h"
#include "platform/graphics/windows/windows_font_finder.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace gfx;

namespace {

FontRequest Named(const char* name)
{
    FontRequest request;
    request.name = name;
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

// An installed face without Chinese, named by its listed family: it comes
// first, and a Chinese character is drawn from another face that has it.
TEST(WindowsFontFinder, NamedFaceFirstThenFacesForWhatItLacks)
{
    FaceCache probe;
    const InstalledFace* latin = nullptr;
    bool anyChinese = false;
    const std::vector<InstalledFace> installed = InstalledFonts();
    for (const InstalledFace& face : installed) {
        const FontFace* f = probe.Open(face.file, face.index);
        if (!f)
            continue;
        const bool chinese = FT_Get_Char_Index(f->face, U'明') != 0;
        anyChinese = anyChinese || chinese;
        if (!latin && !chinese && !face.bold && !face.italic && FT_Get_Char_Index(f->face, U'K') != 0)
            latin = &face;
    }
    ASSERT_NE(latin, nullptr) << "no installed face without Chinese";
    std::ostringstream notes;
    FontEngine engine(notes);
    FontRequest request;
    request.name = latin->family;
    const Font& font = engine.Get(request);
    ASSERT_NE(font.MainFace(), nullptr);
    EXPECT_EQ(font.MainFace()->file, latin->file) << latin->family;
    EXPECT_EQ(font.GlyphFor(U'K').face, font.MainFace());
    EXPECT_FALSE(font.GlyphFor(U'K').mask.IsEmpty());
    const Glyph& ming = font.GlyphFor(U'明');
    if (anyChinese) {
        ASSERT_NE(ming.face, nullptr);
        EXPECT_NE(ming.face, font.MainFace());
        EXPECT_NE(FT_Get_Char_Index(ming.face->face, U'明'), 0u) << ming.face->family;
        EXPECT_FALSE(ming.mask.IsEmpty());
    }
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

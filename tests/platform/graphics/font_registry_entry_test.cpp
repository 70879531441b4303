#include "platform/graphics/windows/font_registry_entry.h"

#include <gtest/gtest.h>

using namespace gfx;

namespace {

TEST(FontRegistryEntries, NameTheFacesOfTheirFile)
{
    struct Case {
        const char* name;
        const char* file;
        std::vector<InstalledFace> faces;
    };
    const Case cases[] = {
        {"SimSun & NSimSun (TrueType)", "simsun.ttc",
         {{"SimSun", false, false, "simsun.ttc", 0}, {"NSimSun", false, false, "simsun.ttc", 1}}},
        {"Arial Bold Italic (TrueType)", "arialbi.ttf", {{"Arial", true, true, "arialbi.ttf", 0}}},
        {"Arial Bold (TrueType)", "ARIALBD.TTF", {{"Arial", true, false, "ARIALBD.TTF", 0}}},
        {"Arial Black (TrueType)", "ariblk.ttf", {{"Arial Black", false, false, "ariblk.ttf", 0}}},
        {"Segoe UI Semibold Italic (TrueType)", "seguisbi.ttf",
         {{"Segoe UI Semibold", false, true, "seguisbi.ttf", 0}}},
        {"Noto Sans Regular (OpenType)", "NotoSans-Regular.otf",
         {{"Noto Sans", false, false, "NotoSans-Regular.otf", 0}}},
        // The names of one face are aliases; a collection's are its faces in order.
        {"Cambria & Cambria Math (TrueType)", "cambria.ttf",
         {{"Cambria", false, false, "cambria.ttf", 0}, {"Cambria Math", false, false, "cambria.ttf", 0}}},
        {"MS Gothic & MS UI Gothic & MS PGothic (TrueType)", "msgothic.ttc",
         {{"MS Gothic", false, false, "msgothic.ttc", 0},
          {"MS UI Gothic", false, false, "msgothic.ttc", 1},
          {"MS PGothic", false, false, "msgothic.ttc", 2}}},
        // The user's fonts carry full paths.
        {"AR PL UMing CN (TrueType)", "C:\\Users\\李\\AppData\\Local\\Microsoft\\Windows\\Fonts\\uming.ttc",
         {{"AR PL UMing CN", false, false, "C:\\Users\\李\\AppData\\Local\\Microsoft\\Windows\\Fonts\\uming.ttc", 0}}},
        {"Tahoma", " tahoma.ttf ", {{"Tahoma", false, false, "tahoma.ttf", 0}}},
        // Wine lists the host's fonts, with their vertical-writing names.
        {"@AR PL UMing CN (TrueType)", "Z:\\usr\\share\\fonts\\truetype\\arphic\\uming.ttc", {}},
        {"@SimSun & @NSimSun & SimSun-ExtB (TrueType)", "simsun.ttc", {{"SimSun-ExtB", false, false, "simsun.ttc", 2}}},
        // Bitmap and vector fonts FreeType is not given, and nonsense.
        {"Courier 10,12,15", "COURE.FON", {}},
        {"Modern (All res)", "modern.fon", {}},
        {"", "", {}},
        {"(TrueType)", "x.ttf", {}},
        {"Bold (TrueType)", "bold.ttf", {{"Bold", false, false, "bold.ttf", 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FacesOfRegistryEntry(c.name, c.file), c.faces) << c.name;
}

TEST(FontRegistryEntries, TellFullPathsFromNamesInTheFontsFolder)
{
    EXPECT_TRUE(IsFullPath("C:\\Windows\\Fonts\\simsun.ttc"));
    EXPECT_TRUE(IsFullPath("\\\\server\\fonts\\a.ttf"));
    EXPECT_TRUE(IsFullPath("Z:/usr/share/fonts/a.ttf"));
    EXPECT_FALSE(IsFullPath("simsun.ttc"));
    EXPECT_FALSE(IsFullPath(""));
}

}  // namespace

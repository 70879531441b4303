// The scale factor a window gets from the environment and the X resources.
#include "platform/backend_sdl/display_scale.h"

#include <gtest/gtest.h>

namespace {

struct ScaleCase {
    const char* what;
    DisplayScaleSources sources;
    int scale;
    std::size_t notes;  // values skipped with a note
};

TEST(ChooseDisplayScale, TakesTheFirstSourceThatGivesAScale)
{
    const ScaleCase cases[] = {
        {"nothing set", {}, 1, 0},
        {"own setting", {"2", std::nullopt, std::nullopt}, 2, 0},
        {"own setting before GDK_SCALE", {"3", "2", std::nullopt}, 3, 0},
        {"own setting before Xft.dpi", {"1", std::nullopt, "192"}, 1, 0},
        {"GDK_SCALE before Xft.dpi", {std::nullopt, "2", "288"}, 2, 0},
        {"Xft.dpi 96", {std::nullopt, std::nullopt, "96"}, 1, 0},
        {"Xft.dpi 192", {std::nullopt, std::nullopt, "192"}, 2, 0},
        {"Xft.dpi 288", {std::nullopt, std::nullopt, "288"}, 3, 0},
        {"Xft.dpi 144 rounds up", {std::nullopt, std::nullopt, "144"}, 2, 0},
        {"Xft.dpi 143.9 rounds down", {std::nullopt, std::nullopt, "143.9"}, 1, 0},
        {"Xft.dpi 120 rounds down", {std::nullopt, std::nullopt, "120"}, 1, 0},
        {"Xft.dpi 168 rounds up", {std::nullopt, std::nullopt, "168"}, 2, 0},
        {"Xft.dpi with a fraction", {std::nullopt, std::nullopt, "192.0"}, 2, 0},
        {"Xft.dpi below 96", {std::nullopt, std::nullopt, "40"}, 1, 0},
        {"spaces around", {" 2\t", std::nullopt, std::nullopt}, 2, 0},
        {"plus sign", {"+3", std::nullopt, std::nullopt}, 3, 0},
        {"empty counts as unset", {"", "3", std::nullopt}, 3, 0},
        {"blank counts as unset", {"  ", std::nullopt, "192"}, 2, 0},
    };
    for (const ScaleCase& c : cases) {
        const DisplayScaleChoice choice = ChooseDisplayScale(c.sources);
        EXPECT_EQ(choice.scale, c.scale) << c.what;
        EXPECT_EQ(choice.notes.size(), c.notes) << c.what;
    }
}

// A scale outside 1..4 is brought to the nearer end, and said so.
TEST(ChooseDisplayScale, ClampsIntoOneToFourWithANote)
{
    const ScaleCase cases[] = {
        {"zero", {"0", std::nullopt, std::nullopt}, 1, 1},
        {"negative", {"-2", std::nullopt, std::nullopt}, 1, 1},
        {"four", {"4", std::nullopt, std::nullopt}, 4, 0},
        {"five", {"5", std::nullopt, std::nullopt}, 4, 1},
        {"GDK_SCALE 9", {std::nullopt, "9", std::nullopt}, 4, 1},
        {"beyond 64 bits", {"99999999999999999999999", std::nullopt, std::nullopt}, 4, 1},
        {"far below", {"-99999999999999999999999", std::nullopt, std::nullopt}, 1, 1},
        {"Xft.dpi 480", {std::nullopt, std::nullopt, "480"}, 4, 1},
        {"Xft.dpi 431 rounds to 4", {std::nullopt, std::nullopt, "431"}, 4, 0},
        {"Xft.dpi very large", {std::nullopt, std::nullopt, "9999999999999999999999999"}, 4, 1},
    };
    for (const ScaleCase& c : cases) {
        const DisplayScaleChoice choice = ChooseDisplayScale(c.sources);
        EXPECT_EQ(choice.scale, c.scale) << c.what;
        EXPECT_EQ(choice.notes.size(), c.notes) << c.what;
    }
}

TEST(ChooseDisplayScale, OutOfRangeNoteNamesTheSourceTheValueAndTheScaleUsed)
{
    const struct {
        DisplayScaleSources sources;
        const char* note;
    } cases[] = {
        {{"5", std::nullopt, std::nullopt}, "CIPHERLET_SCALE '5' is outside 1 to 4: using 4"},
        {{"0", std::nullopt, std::nullopt}, "CIPHERLET_SCALE '0' is outside 1 to 4: using 1"},
        {{std::nullopt, "-3", std::nullopt}, "GDK_SCALE '-3' is outside 1 to 4: using 1"},
        {{std::nullopt, std::nullopt, "480"}, "Xft.dpi '480' gives scale 5, outside 1 to 4: using 4"},
    };
    for (const auto& c : cases) {
        const DisplayScaleChoice choice = ChooseDisplayScale(c.sources);
        ASSERT_EQ(choice.notes.size(), 1u) << c.note;
        EXPECT_EQ(choice.notes[0], c.note);
    }
}

// A value that is not a number of the right kind is skipped, and the next
// source decides; each skipped value is named in a note.
TEST(ChooseDisplayScale, SkipsInvalidValuesWithANoteAndFallsThrough)
{
    const ScaleCase cases[] = {
        {"word", {"big", std::nullopt, std::nullopt}, 1, 1},
        {"fraction", {"1.5", std::nullopt, std::nullopt}, 1, 1},
        {"trailing text", {"2x", std::nullopt, std::nullopt}, 1, 1},
        {"sign alone", {"-", std::nullopt, std::nullopt}, 1, 1},
        {"space inside", {"2 2", std::nullopt, std::nullopt}, 1, 1},
        {"invalid own setting, GDK_SCALE decides", {"two", "2", std::nullopt}, 2, 1},
        {"both variables invalid, Xft.dpi decides", {"x", "1.5", "288"}, 3, 2},
        {"Xft.dpi word", {std::nullopt, std::nullopt, "high"}, 1, 1},
        {"Xft.dpi zero", {std::nullopt, std::nullopt, "0"}, 1, 1},
        {"Xft.dpi negative", {std::nullopt, std::nullopt, "-192"}, 1, 1},
        {"Xft.dpi not a number", {std::nullopt, std::nullopt, "nan"}, 1, 1},
        {"Xft.dpi in exponent form", {std::nullopt, std::nullopt, "1.92e2"}, 1, 1},
        {"everything invalid", {"a", "b", "c"}, 1, 3},
    };
    for (const ScaleCase& c : cases) {
        const DisplayScaleChoice choice = ChooseDisplayScale(c.sources);
        EXPECT_EQ(choice.scale, c.scale) << c.what;
        EXPECT_EQ(choice.notes.size(), c.notes) << c.what;
    }
}

TEST(ChooseDisplayScale, NoteNamesTheSourceAndItsValue)
{
    const DisplayScaleChoice choice = ChooseDisplayScale({"1.5", std::nullopt, "dense"});
    ASSERT_EQ(choice.notes.size(), 2u);
    EXPECT_EQ(choice.notes[0], "ignoring CIPHERLET_SCALE '1.5': not a whole number");
    EXPECT_EQ(choice.notes[1], "ignoring Xft.dpi 'dense': not a positive number");
}

// The first window's scale: the largest, at most the one asked for, at
// which the window (form pixels) fits the work area (device pixels).
TEST(FitDisplayScale, TakesTheLargestScaleAtWhichTheWindowFits)
{
    const struct {
        const char* what;
        int asked;
        TRect workArea;
        int scale;
    } cases[] = {
        {"4 on 1024x768 falls to 2", 4, Bounds(0, 0, 1024, 768), 2},
        {"3 on 1024x768 falls to 2", 3, Bounds(0, 0, 1024, 768), 2},
        {"2 on 1024x768 fits", 2, Bounds(0, 0, 1024, 768), 2},
        {"4 on 1920x1080 falls to 3 (the height decides)", 4, Bounds(0, 0, 1920, 1080), 3},
        {"4 on 3840x2160 fits", 4, Bounds(0, 0, 3840, 2160), 4},
        {"exactly the work area fits", 2, Bounds(0, 0, 830, 644), 2},
        {"one pixel short in width", 2, Bounds(0, 0, 829, 644), 1},
        {"one pixel short in height", 2, Bounds(0, 0, 830, 643), 1},
        {"a work area away from the origin", 4, Bounds(100, 40, 1245, 966), 3},
        {"too small even at 1 keeps 1", 1, Bounds(0, 0, 320, 240), 1},
        {"too small at 3 still gives 1", 3, Bounds(0, 0, 320, 240), 1},
    };
    for (const auto& c : cases) {
        const DisplayScaleChoice choice = FitDisplayScale(c.asked, 415, 322, c.workArea);
        EXPECT_EQ(choice.scale, c.scale) << c.what;
        EXPECT_EQ(choice.notes.size(), c.scale < c.asked ? 1u : 0u) << c.what;
    }
}

TEST(FitDisplayScale, NoteGivesTheSizesAndTheScaleUsed)
{
    const DisplayScaleChoice choice = FitDisplayScale(4, 415, 322, Bounds(0, 0, 1024, 768));
    ASSERT_EQ(choice.notes.size(), 1u);
    EXPECT_EQ(choice.notes[0],
              "scale 4 makes the window 1660x1288, larger than the work area 1024x768: using scale 2");
}

// A window that goes to another monitor takes that monitor's DPI, unless
// the program's or the desktop's own scale setting decides; it still has
// to fit that monitor's work area.
TEST(MonitorDisplayScale, FollowsTheMonitorsDpiUnlessASettingDecides)
{
    const TRect large = Bounds(1920, 0, 3840, 2120);
    const struct {
        const char* what;
        DisplayScaleSources startUp;
        const char* monitorDpi;
        TRect workArea;
        int scale;
    } cases[] = {
        {"96 is 1", {}, "96", large, 1},
        {"192 is 2", {}, "192", large, 2},
        {"144 rounds up to 2", {}, "144", large, 2},
        {"120 rounds down to 1", {}, "120", large, 1},
        {"the monitor's replaces the start-up one", {std::nullopt, std::nullopt, "96"}, "288", large, 3},
        {"CIPHERLET_SCALE keeps deciding", {"1", std::nullopt, std::nullopt}, "192", large, 1},
        {"GDK_SCALE keeps deciding", {std::nullopt, "3", std::nullopt}, "96", large, 3},
        {"an empty CIPHERLET_SCALE is unset", {"", std::nullopt, std::nullopt}, "192", large, 2},
        {"fitted to the monitor's work area", {}, "384", Bounds(0, 0, 1280, 1000), 3},
        {"a setting beyond the range is brought in", {}, "960", large, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MonitorDisplayScale(c.startUp, c.monitorDpi, 415, 322, c.workArea), c.scale) << c.what;
}

}  // namespace

// SDL's composition events put back together: whole compositions with a
// cursor, and compositions cut into 31-byte pieces.
#include "platform/backend_sdl/sdl_composition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Event {
    bool ext;  // SDL_TEXTEDITING_EXT
    std::string text;
    int start;
    int length;
};

struct CompositionCase {
    const char* name;
    bool extended;
    std::vector<Event> events;
    const char* utf8;
    int cursor;
    int targetLength;
};

// SDL's pieces of "中华人民共和国中央人民政府" (39 bytes): ten characters, then three.
const char* const kFirstPiece = "中华人民共和国中央人";
const char* const kSecondPiece = "民政府";

const CompositionCase kCases[] = {
    {"pieces make one composition", false, {{false, kFirstPiece, 0, 10}, {false, kSecondPiece, 10, 3}},
     "中华人民共和国中央人民政府", 13, 0},
    {"a new first piece starts over", false,
     {{false, kFirstPiece, 0, 10}, {false, kSecondPiece, 10, 3}, {false, "zhong", 0, 5}}, "zhong", 5, 0},
    {"a later update of the second piece replaces it", false,
     {{false, kFirstPiece, 0, 10}, {false, kSecondPiece, 10, 3}, {false, kFirstPiece, 0, 10}, {false, "民", 10, 1}},
     "中华人民共和国中央人民", 11, 0},
    {"a piece past the end joins what came before", false, {{false, "ab", 0, 2}, {false, "cd", 5, 2}}, "abcd", 4, 0},
    {"an empty piece ends the composition", false, {{false, "ni", 0, 2}, {false, "", 0, 0}}, "", 0, 0},
    {"whole: a short one with its cursor", true, {{false, "nihao", 2, -1}}, "nihao", 2, 0},
    {"whole: a long one with its cursor", true, {{true, "中华人民共和国中央人民政府", 13, -1}},
     "中华人民共和国中央人民政府", 13, 0},
    {"whole: a short one after a long one", true,
     {{true, "中华人民共和国中央人民政府", 13, -1}, {false, "ni", 2, -1}}, "ni", 2, 0},
    {"whole: a highlighted clause", true, {{true, "中华人民共和国中央人民政府", 2, 5}},
     "中华人民共和国中央人民政府", 2, 5},
    {"whole: no cursor reported", true, {{false, "nihao", -1, -1}}, "nihao", 5, 0},
    {"whole: a cursor past the end", true, {{false, "ni", 9, 4}}, "ni", 2, 0},
    {"whole: a clause past the end", true, {{false, "nihao", 3, 9}}, "nihao", 3, 2},
};

TEST(SdlCompositionTest, PutsEventsTogetherIntoTheWholeComposition)
{
    for (const CompositionCase& c : kCases) {
        SdlComposition composition(c.extended);
        for (const Event& e : c.events) {
            if (e.ext)
                composition.EditingExtended(e.text, e.start, e.length);
            else
                composition.Editing(e.text, e.start, e.length);
        }
        EXPECT_EQ(composition.State().utf8, c.utf8) << c.name;
        EXPECT_EQ(composition.State().cursor, c.cursor) << c.name;
        EXPECT_EQ(composition.State().targetLength, c.targetLength) << c.name;
    }
}

} // namespace

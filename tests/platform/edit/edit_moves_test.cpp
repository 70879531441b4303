// Caret moves and selection. Notation (edit_notation.h): '|' caret, '^'
// anchor. Sample characters and their bytes: 中 D6D0; 亅 817C and 乗 815C
// (second byte equal to '|' and '\'); 𠀀 95328236 (four bytes, two digits).
#include "edit_notation.h"

#include <gtest/gtest.h>

namespace {

struct MoveCase {
    const char* name;
    const char* before;
    void (*op)(EditModel&);
    const char* after;
};

const MoveCase kMoveCases[] = {
    {"left over ASCII", "ab|c", [](EditModel& m) { m.MoveLeft(false); }, "a|bc"},
    {"left over a two-byte character", "a中|b", [](EditModel& m) { m.MoveLeft(false); }, "a|中b"},
    {"left over a four-byte character", "a𠀀|b", [](EditModel& m) { m.MoveLeft(false); }, "a|𠀀b"},
    {"left over characters whose second byte looks like ASCII", "x亅乗|",
     [](EditModel& m) { m.MoveLeft(false); m.MoveLeft(false); }, "x|亅乗"},
    {"left over digits after a four-byte character", "𠀀12|",
     [](EditModel& m) { m.MoveLeft(false); m.MoveLeft(false); m.MoveLeft(false); }, "|𠀀12"},
    {"left in a long run of two-byte characters", "中文中文中文|",
     [](EditModel& m) { m.MoveLeft(false); }, "中文中文中|文"},
    {"right over a four-byte and a two-byte character", "|𠀀亅x",
     [](EditModel& m) { m.MoveRight(false); m.MoveRight(false); }, "𠀀亅|x"},
    {"left at the start stays", "|ab", [](EditModel& m) { m.MoveLeft(false); }, "|ab"},
    {"right at the end stays", "ab|", [](EditModel& m) { m.MoveRight(false); }, "ab|"},
    {"moves in an empty text stay", "|",
     [](EditModel& m) { m.MoveLeft(true); m.MoveRight(true); m.MoveWordLeft(true); m.MoveWordRight(true); },
     "|"},
    {"left collapses a selection to its start", "a^bc|d", [](EditModel& m) { m.MoveLeft(false); }, "a|bcd"},
    {"left collapses a backward selection to its start", "a|bc^d",
     [](EditModel& m) { m.MoveLeft(false); }, "a|bcd"},
    {"right collapses a selection to its end", "a|bc^d", [](EditModel& m) { m.MoveRight(false); }, "abc|d"},
    {"shift+left extends over whole characters", "ab中|",
     [](EditModel& m) { m.MoveLeft(true); m.MoveLeft(true); }, "a|b中^"},
    {"shift+right shrinks the selection back to nothing", "a|bc^",
     [](EditModel& m) { m.MoveRight(true); m.MoveRight(true); }, "abc|"},
    {"shift+left at the start keeps the selection", "|ab^", [](EditModel& m) { m.MoveLeft(true); }, "|ab^"},
    {"home", "ab|c", [](EditModel& m) { m.MoveHome(false); }, "|abc"},
    {"end collapses a selection", "^a|bc", [](EditModel& m) { m.MoveEnd(false); }, "abc|"},
    {"shift+home", "ab|c", [](EditModel& m) { m.MoveHome(true); }, "|ab^c"},
    {"shift+end keeps the anchor", "a^b|c", [](EditModel& m) { m.MoveEnd(true); }, "a^bc|"},

    {"ctrl+right to the next word", "|foo bar", [](EditModel& m) { m.MoveWordRight(false); }, "foo |bar"},
    {"ctrl+right from inside a word over several spaces", "f|oo   bar",
     [](EditModel& m) { m.MoveWordRight(false); }, "foo   |bar"},
    {"ctrl+right from spaces", "foo| bar", [](EditModel& m) { m.MoveWordRight(false); }, "foo |bar"},
    {"ctrl+right stops between word and punctuation", "|foo.bar",
     [](EditModel& m) { m.MoveWordRight(false); m.MoveWordRight(false); }, "foo.|bar"},
    {"ctrl+right: Chinese and letters are one word", "|ab中文cd ef",
     [](EditModel& m) { m.MoveWordRight(false); }, "ab中文cd |ef"},
    {"ctrl+right at the end stays", "ab|", [](EditModel& m) { m.MoveWordRight(false); }, "ab|"},
    {"ctrl+right over the last word reaches the end", "a|b", [](EditModel& m) { m.MoveWordRight(false); }, "ab|"},
    {"ctrl+left to the word start", "foo bar|", [](EditModel& m) { m.MoveWordLeft(false); }, "foo |bar"},
    {"ctrl+left over spaces first", "foo bar  |", [](EditModel& m) { m.MoveWordLeft(false); }, "foo |bar  "},
    {"ctrl+left stops between punctuation and word", "foo.bar|",
     [](EditModel& m) { m.MoveWordLeft(false); m.MoveWordLeft(false); }, "foo|.bar"},
    {"ctrl+left over mixed multi-byte characters", "x 中亅乗𠀀12|",
     [](EditModel& m) { m.MoveWordLeft(false); }, "x |中亅乗𠀀12"},
    {"ctrl+left at the start stays", "|ab", [](EditModel& m) { m.MoveWordLeft(false); }, "|ab"},
    {"ctrl+left over leading spaces reaches the start", "  |ab", [](EditModel& m) { m.MoveWordLeft(false); }, "|  ab"},
    {"shift+ctrl+right extends", "|foo bar", [](EditModel& m) { m.MoveWordRight(true); }, "^foo |bar"},
    {"ctrl+left moves from the caret and collapses", "^foo bar|",
     [](EditModel& m) { m.MoveWordLeft(false); }, "foo |bar"},

    {"word at a letter", "foo b|ar baz", [](EditModel& m) { m.SelectWordAt(m.CaretPos()); }, "foo ^bar| baz"},
    {"word at the start", "|foo bar", [](EditModel& m) { m.SelectWordAt(m.CaretPos()); }, "^foo| bar"},
    {"word at the end takes the last run", "foo bar|", [](EditModel& m) { m.SelectWordAt(m.CaretPos()); }, "foo ^bar|"},
    {"word at spaces selects the spaces", "foo |  bar", [](EditModel& m) { m.SelectWordAt(m.CaretPos()); },
     "foo^   |bar"},
    {"word at punctuation selects the punctuation", "a,|.;b", [](EditModel& m) { m.SelectWordAt(m.CaretPos()); },
     "a^,.;|b"},
    {"word at Chinese text", "ab 中|文 cd", [](EditModel& m) { m.SelectWordAt(m.CaretPos()); }, "ab ^中文| cd"},
    {"Chinese and letters form one word", "x亅|乗𠀀y z", [](EditModel& m) { m.SelectWordAt(m.CaretPos()); },
     "^x亅乗𠀀y| z"},
    {"word at a position inside a character", "|中文 x", [](EditModel& m) { m.SelectWordAt(1); }, "^中文| x"},
    {"word beyond the end", "a b|", [](EditModel& m) { m.SelectWordAt(99); }, "a ^b|"},
    {"word in an empty text", "|", [](EditModel& m) { m.SelectWordAt(0); }, "|"},

    {"select all puts the caret at the end", "a|bc", [](EditModel& m) { m.SelectAll(); }, "^abc|"},
    {"select snaps positions inside characters to their start", "|中文",
     [](EditModel& m) { m.Select(1, 3); }, "^中|文"},
    {"select clamps to the text", "|中文", [](EditModel& m) { m.Select(99, 0); }, "|中文^"},
};

TEST(EditModelMoves, Table)
{
    for (const MoveCase& c : kMoveCases) {
        SCOPED_TRACE(c.name);
        EditModel model = ModelFromNotation(c.before);
        c.op(model);
        EXPECT_EQ(NotationOf(model), c.after);
    }
}

TEST(EditModelMoves, SelectionReadersFollowAnchorAndCaret)
{
    EditModel model = ModelFromNotation("a|中文^b");
    EXPECT_EQ(model.CaretPos(), 1u);
    EXPECT_EQ(model.AnchorPos(), 5u);
    EXPECT_EQ(model.SelStart(), 1u);
    EXPECT_EQ(model.SelLength(), 4u);
    EXPECT_EQ(model.SelectedText(), "\xD6\xD0\xCE\xC4");
}

}  // namespace

// Editing operations and undo. Notation (edit_notation.h): '|' caret, '^'
// anchor. Each case also checks the operation's changed result, which the
// control turns into OnChange.
#include "edit_notation.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

struct EditCase {
    const char* name;
    const char* before;
    bool (*op)(EditModel&);  // returns the last operation's result
    const char* after;
    bool changed;
};

const EditCase kEditCases[] = {
    {"type a character", "ab|c", [](EditModel& m) { return m.Insert("X"); }, "abX|c", true},
    {"typing replaces the selection", "a^bc|d", [](EditModel& m) { return m.Insert("\xD6\xD0"); }, "a中|d", true},
    {"typed text stops at a line break", "|", [](EditModel& m) { return m.Insert("ab\r\ncd"); }, "ab|", true},
    {"typing nothing keeps the selection", "a^b|", [](EditModel& m) { return m.Insert(""); }, "a^b|", false},
    {"typing only a line break changes nothing", "a|", [](EditModel& m) { return m.Insert("\nb"); }, "a|", false},
    {"typing the selected text over itself changes nothing", "a^b|c", [](EditModel& m) { return m.Insert("b"); },
     "ab|c", false},
    {"typing a backward selection over itself puts the caret after it", "a|中^c",
     [](EditModel& m) { return m.Insert("\xD6\xD0"); }, "a中|c", false},
    {"pasting the selected text over itself changes nothing", "^ab|c", [](EditModel& m) { return m.Paste("ab\r\n"); },
     "ab|c", false},
    {"a replacement by the same bytes keeps the undo step", "a|",
     [](EditModel& m) { m.Insert("x"); m.MoveLeft(true); m.Insert("x"); return m.Undo(); }, "a|", true},

    {"a composition's start deletes the selection, undone with its commit", "a^bc|d",
     [](EditModel& m) { m.DeleteSelectionForTyping(); m.Insert("X"); return m.Undo(); }, "a^bc|d", true},
    {"a composition's start without a selection", "ab|c",
     [](EditModel& m) { return m.DeleteSelectionForTyping(); }, "ab|c", false},

    {"backspace", "ab|", [](EditModel& m) { return m.Backspace(); }, "a|", true},
    {"backspace over a four-byte character", "a𠀀|b", [](EditModel& m) { return m.Backspace(); }, "a|b", true},
    {"backspace over a character ending in '|'", "亅乗亅|", [](EditModel& m) { return m.Backspace(); },
     "亅乗|", true},
    {"backspace at the start", "|ab", [](EditModel& m) { return m.Backspace(); }, "|ab", false},
    {"backspace deletes the selection", "a^bc|d", [](EditModel& m) { return m.Backspace(); }, "a|d", true},
    {"delete a two-byte character", "a|中b", [](EditModel& m) { return m.Delete(); }, "a|b", true},
    {"delete at the end", "ab|", [](EditModel& m) { return m.Delete(); }, "ab|", false},
    {"delete deletes a backward selection", "a|bc^d", [](EditModel& m) { return m.Delete(); }, "a|d", true},
    {"ctrl+backspace deletes to the word start", "foo bar|", [](EditModel& m) { return m.Backspace(true); },
     "foo |", true},
    {"ctrl+backspace takes the spaces before the caret too", "中文 ab  |",
     [](EditModel& m) { return m.Backspace(true); }, "中文 |", true},
    {"ctrl+backspace at the start", "|ab", [](EditModel& m) { return m.Backspace(true); }, "|ab", false},
    {"ctrl+delete deletes to the next word start", "|foo bar", [](EditModel& m) { return m.Delete(true); },
     "|bar", true},
    {"ctrl+delete stops at punctuation", "foo|.bar", [](EditModel& m) { return m.Delete(true); }, "foo|bar", true},
    {"ctrl+delete deletes the selection only", "^foo| bar", [](EditModel& m) { return m.Delete(true); },
     "| bar", true},

    {"paste", "a|b", [](EditModel& m) { return m.Paste("xy"); }, "axy|b", true},
    {"paste stops at CR LF", "a|b", [](EditModel& m) { return m.Paste("x\r\ny"); }, "ax|b", true},
    {"paste stops at LF", "a|b", [](EditModel& m) { return m.Paste("x\ny"); }, "ax|b", true},
    {"paste stops at CR", "a|b", [](EditModel& m) { return m.Paste("x\ry"); }, "ax|b", true},
    {"paste stops at a zero byte", "a|b", [](EditModel& m) { return m.Paste("x\0y"s); }, "ax|b", true},
    {"paste of an empty first line changes nothing", "^a|b",
     [](EditModel& m) { return m.Paste("\r\nx"); }, "^a|b", false},
    {"paste replaces the selection", "^ab|c",
     [](EditModel& m) { return m.Paste("\xD6\xD0\x95\x32\x82\x36"); }, "中𠀀|c", true},

    {"max length cuts typed text", "ab|",
     [](EditModel& m) { m.SetMaxLength(4); return m.Insert("cdef"); }, "abcd|", true},
    {"max length never splits a character", "abc|",
     [](EditModel& m) { m.SetMaxLength(4); return m.Insert("\xD6\xD0"); }, "abc|", false},
    {"max length counts the replaced selection as room", "a^bc|d",
     [](EditModel& m) { m.SetMaxLength(4); return m.Paste("xyz"); }, "axy|d", true},
    {"text over the limit stays, and gets no more", "abcdef|",
     [](EditModel& m) { m.SetMaxLength(3); return m.Insert("x"); }, "abcdef|", false},
    {"text over the limit can still be shortened", "abcdef|",
     [](EditModel& m) { m.SetMaxLength(3); return m.Backspace(); }, "abcde|", true},

    {"undo with nothing to undo", "a|", [](EditModel& m) { return m.Undo(); }, "a|", false},
    {"undo takes back a run of typing", "ab|",
     [](EditModel& m) { m.Insert("x"); m.Insert("\xD6\xD0"); m.Insert("z"); return m.Undo(); }, "ab|", true},
    {"second undo redoes", "ab|",
     [](EditModel& m) { m.Insert("x"); m.Insert("y"); m.Undo(); return m.Undo(); }, "abxy|", true},
    {"a caret move ends the typing run", "a|",
     [](EditModel& m) { m.Insert("x"); m.MoveLeft(false); m.MoveRight(false); m.Insert("y"); return m.Undo(); },
     "ax|", true},
    {"undo restores the replaced selection", "a^bc|d",
     [](EditModel& m) { m.Insert("X"); m.Insert("Y"); return m.Undo(); }, "a^bc|d", true},
    {"redo restores the selection from before the undo", "a^bc|d",
     [](EditModel& m) { m.Insert("X"); m.MoveHome(true); m.Undo(); return m.Undo(); }, "|aX^d", true},
    {"undo takes back a run of backspaces", "a中𠀀|",
     [](EditModel& m) { m.Backspace(); m.Backspace(); return m.Undo(); }, "a中𠀀|", true},
    {"undo takes back a run of deletes", "|ab中",
     [](EditModel& m) { m.Delete(); m.Delete(); m.Delete(); return m.Undo(); }, "|ab中", true},
    {"backspace after typing is an edit of its own", "a|",
     [](EditModel& m) { m.Insert("b"); m.Backspace(); return m.Undo(); }, "ab|", true},
    {"paste is an edit of its own", "a|",
     [](EditModel& m) { m.Insert("x"); m.Paste("yz"); return m.Undo(); }, "ax|", true},
    {"typing after a paste is an edit of its own", "a|",
     [](EditModel& m) { m.Paste("yz"); m.Insert("x"); return m.Undo(); }, "ayz|", true},
    {"undo a word delete", "foo bar|",
     [](EditModel& m) { m.Backspace(true); m.Backspace(true); return m.Undo(); }, "foo |", true},
    {"undo a cut", "a^bc|d", [](EditModel& m) { m.Cut(); return m.Undo(); }, "a^bc|d", true},
    {"set text drops the undo step", "a|",
     [](EditModel& m) { m.Insert("x"); m.SetText("new"); return m.Undo(); }, "|new", false},
};

TEST(EditModelOperations, Table)
{
    for (const EditCase& c : kEditCases) {
        SCOPED_TRACE(c.name);
        EditModel model = ModelFromNotation(c.before);
        const bool changed = c.op(model);
        EXPECT_EQ(NotationOf(model), c.after);
        EXPECT_EQ(changed, c.changed);
    }
}

TEST(EditModelOperations, CutAndCopyHandTheSelectionToTheCaller)
{
    EditModel model = ModelFromNotation("a^中b|c");
    EXPECT_EQ(model.Copy(), "\xD6\xD0" "b");
    EXPECT_EQ(NotationOf(model), "a^中b|c");
    EXPECT_EQ(model.Cut(), "\xD6\xD0" "b");
    EXPECT_EQ(NotationOf(model), "a|c");
    EXPECT_EQ(model.Cut(), "");  // nothing selected: nothing changes
    EXPECT_EQ(NotationOf(model), "a|c");
    EXPECT_TRUE(model.CanUndo());
}

TEST(EditModelOperations, SetTextPutsTheCaretAtTheStartAndStopsAtAZeroByte)
{
    EditModel model = ModelFromNotation("ab^cd|");
    EXPECT_TRUE(model.SetText("x\r\ny\0z"s));
    EXPECT_EQ(model.Text(), "x\r\ny");  // the program may set line breaks
    EXPECT_EQ(model.CaretPos(), 0u);
    EXPECT_EQ(model.SelLength(), 0u);
    EXPECT_FALSE(model.CanUndo());
    EXPECT_FALSE(model.SetText("x\r\ny"));
}

TEST(EditModelOperations, CaretStaysOnABoundaryWhenAnEditFusesMalformedBytes)
{
    // A lone lead byte before a space is a character of its own; deleting
    // the space makes it the first byte of a two-byte character.
    EditModel model;
    model.SetText("\x81 @");
    model.Select(2, 2);
    EXPECT_TRUE(model.Backspace());
    EXPECT_EQ(model.Text(), "\x81@");
    EXPECT_EQ(model.CaretPos(), 0u);
    EXPECT_TRUE(model.Undo());
    EXPECT_EQ(model.Text(), "\x81 @");
    EXPECT_EQ(model.CaretPos(), 2u);
}

}  // namespace

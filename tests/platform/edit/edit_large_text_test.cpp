// A megabyte in the field. These check results only, with no timing; but a
// step that re-reads the text from its start for every character would make
// the word steps over one megabyte-long word run for hours, not milliseconds.
#include "platform/edit/edit_model.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Repeat(const std::string& piece, std::size_t times)
{
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

const std::string kZhongWen = "\xD6\xD0\xCE\xC4";  // 中文, no byte ends a character

TEST(EditModelLargeText, PasteThenManySingleSteps)
{
    // 16 bytes: two-byte, four-byte, ASCII-looking second bytes, digits.
    const std::string piece = "\xD6\xD0\x95\x32\x82\x36\x81\x7C" "ab 12,\xCE\xC4";
    const std::string text = Repeat(piece, 65536);
    EditModel model;
    ASSERT_TRUE(model.Paste(text + "\r\ntail"));
    ASSERT_EQ(model.Text().size(), text.size());
    for (int i = 0; i < 1000; ++i)
        model.MoveLeft(false);
    EXPECT_EQ(model.CaretPos(), text.size() - 16 * 100);  // ten characters per piece
    for (int i = 0; i < 1000; ++i)
        model.MoveRight(false);
    EXPECT_EQ(model.CaretPos(), text.size());
    for (int i = 0; i < 1000; ++i)
        model.Backspace();
    EXPECT_EQ(model.Text(), text.substr(0, text.size() - 16 * 100));
    EXPECT_TRUE(model.Undo());
    EXPECT_EQ(model.Text(), text);
}

TEST(EditModelLargeText, WordStepsOverAMegabyteOfChineseText)
{
    const std::string run = Repeat(kZhongWen, 262144);  // one word of 1 MB
    EditModel model;
    model.SetText("a " + run);
    model.MoveEnd(false);
    model.MoveWordLeft(false);
    EXPECT_EQ(model.CaretPos(), 2u);
    model.SelectWordAt(2 + run.size() / 2 + 1);
    EXPECT_EQ(model.SelStart(), 2u);
    EXPECT_EQ(model.SelLength(), run.size());
    model.MoveEnd(false);
    EXPECT_TRUE(model.Backspace(true));
    EXPECT_EQ(model.Text(), "a ");
    EXPECT_TRUE(model.Undo());
    EXPECT_EQ(model.Text(), "a " + run);
    EXPECT_TRUE(model.Undo());
    EXPECT_EQ(model.Text(), "a ");
}

}  // namespace

// The message box's text wrapping, layout and drawing, without a display.
#include "platform/backend_sdl/sdl_message_box.h"

#include "platform/graphics/colors.h"
#include "platform/graphics/font_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gfx;

namespace {

class MessageBoxTest : public ::testing::Test {
protected:
    FontEngine fonts;
    const Font& font = fonts.Get(FontRequest{"宋体", -12});
};

int Red(std::uint32_t argb) { return (argb >> 16) & 0xFF; }
int Green(std::uint32_t argb) { return (argb >> 8) & 0xFF; }
int Blue(std::uint32_t argb) { return argb & 0xFF; }

int DarkPixels(const Bitmap& b, const TRect& r)
{
    int count = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            count += Red(b.At(x, y)) < 64 && Green(b.At(x, y)) < 64 && Blue(b.At(x, y)) < 64;
    return count;
}

TEST_F(MessageBoxTest, WrapsAtNewlinesSpacesAndBetweenChineseCharacters)
{
    struct Case {
        std::u32string text;
        std::u32string widthOf;  // the widest line allowed
        std::vector<std::u32string> lines;
    };
    const std::vector<Case> cases{
        {U"", U"x", {}},
        {U"a\nb\r\n\nc", U"x", {U"a", U"b", U"", U"c"}},
        {U"aaa bbb ccc", U"aaa bbb", {U"aaa bbb", U"ccc"}},
        {U"aaa    bbb", U"aaa", {U"aaa", U"bbb"}},  // spaces at the break go
        {U"一二三四五", U"一二三", {U"一二三", U"四五"}},
        {U"一二三，四", U"一二三", {U"一二", U"三，四"}},  // no line starts with "，"
        {U"无效 Invalid hex", U"无效 Invalid", {U"无效 Invalid", U"hex"}},
        {U"十六进制abc", U"十六进制a", {U"十六进制", U"abc"}},
        {U"abcdefghij", U"abcd", {U"abcd", U"efgh", U"ij"}},  // a word too long for a line
        {U"a\nlong line here", U"long line", {U"a", U"long line", U"here"}},
    };
    for (const Case& c : cases) {
        const auto lines = WrapMessageText(c.text, font, font.TextWidth(c.widthOf));
        EXPECT_EQ(lines, c.lines) << "case " << (&c - cases.data());
    }
}

TEST_F(MessageBoxTest, ErrorBoxShowsIconTextAndDefaultButton)
{
    const SdlMessageBox box("Cipherlet", "无效的十六进制字符串 Invalid hex.", MessageBoxIcon::Error, font);
    ASSERT_EQ(box.Lines().size(), 1u);
    const TRect icon = box.IconRect(), text = box.TextRect(), button = box.ButtonRect();
    EXPECT_EQ(icon.Width(), 32);
    EXPECT_EQ(icon.Height(), 32);
    EXPECT_GE(text.Left, icon.Right);
    EXPECT_GE(button.Top, std::max(icon.Bottom, text.Bottom));
    EXPECT_EQ(button.Width(), 75);
    EXPECT_EQ(button.Height(), 23);
    EXPECT_LE(std::abs(button.Left + button.Right - box.Width()), 1);  // centred
    EXPECT_LE(button.Bottom, box.Height());
    EXPECT_LE(text.Right, box.Width());

    const Bitmap frame = box.Paint(false);
    ASSERT_EQ(frame.width, box.Width());
    ASSERT_EQ(frame.height, box.Height());
    EXPECT_EQ(frame.At(box.Width() - 1, 0), ColorToArgb(clBtnFace));
    // The icon: red beside its white cross, a darker red at the rim.
    const std::uint32_t face = frame.At(icon.Left + 24, icon.Top + 15);
    EXPECT_GT(Red(face), 180);
    EXPECT_LT(Green(face), 90);
    EXPECT_LT(Blue(face), 90);
    EXPECT_EQ(frame.At(icon.Left + 15, icon.Top + 15), 0xFFFFFFFFu);
    const std::uint32_t rim = frame.At(icon.Left + 15, icon.Top + 1);
    EXPECT_LT(Red(rim), Red(face));
    EXPECT_GT(Red(rim), 2 * Green(rim));
    // Antialiased: the circle's edge blends into the background.
    const std::uint32_t edge = frame.At(icon.Left + 4, icon.Top + 4);
    EXPECT_NE(edge, ColorToArgb(clBtnFace));
    EXPECT_NE(edge, rim);

    EXPECT_GT(DarkPixels(frame, text), 100);
    EXPECT_GT(DarkPixels(frame, {button.Left + 2, button.Top + 2, button.Right - 2, button.Bottom - 2}), 20);

    // Held down, the bevel's highlight gives way to the shadow.
    EXPECT_EQ(frame.At(button.Left + 1, button.Top + 1), ColorToArgb(clBtnHighlight));
    EXPECT_EQ(box.Paint(true).At(button.Left + 1, button.Top + 1), ColorToArgb(clBtnShadow));
}

TEST_F(MessageBoxTest, EmptyAndLongTexts)
{
    const SdlMessageBox empty("Cipherlet", "", MessageBoxIcon::Error, font);
    EXPECT_TRUE(empty.Lines().empty());
    EXPECT_GE(empty.ButtonRect().Top, empty.IconRect().Bottom);
    EXPECT_EQ(DarkPixels(empty.Paint(false), {empty.IconRect().Right, 0, empty.Width(), empty.ButtonRect().Top}), 0);

    std::string longText;
    for (int i = 0; i < 12; ++i)
        longText += "十六进制字符串无效 invalid hexadecimal text ";
    const SdlMessageBox box("Cipherlet", longText, MessageBoxIcon::Error, font);
    EXPECT_GT(box.Lines().size(), 5u);
    for (const auto& line : box.Lines())
        EXPECT_LE(font.TextWidth(line), SdlMessageBox::kMaxTextWidth);
    EXPECT_LE(box.TextRect().Width(), SdlMessageBox::kMaxTextWidth);
    EXPECT_GE(box.TextRect().Width(), SdlMessageBox::kMaxTextWidth - 30);
    EXPECT_EQ(box.TextRect().Height(), static_cast<int>(box.Lines().size()) * font.Height());
    EXPECT_GE(box.ButtonRect().Top, box.TextRect().Bottom);

    const SdlMessageBox plain("Cipherlet", "text", MessageBoxIcon::None, font);
    EXPECT_TRUE(plain.IconRect().IsEmpty());
    EXPECT_LT(plain.TextRect().Left, 32);
}

}  // namespace

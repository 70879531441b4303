#include "platform/graphics/colors.h"

#include <gtest/gtest.h>

using namespace gfx;

namespace {

TEST(Colors, ConvertToOpaqueArgb)
{
    struct Case {
        TColor color;
        std::uint32_t argb;
    };
    const Case cases[] = {
        {clRed, 0xFFFF0000},          {clBlue, 0xFF0000FF},         {clOlive, 0xFF808000},
        {RGBColor(1, 2, 3), 0xFF010203}, {0x02123456, 0xFF563412},  // palette-mode byte ignored
        {clBtnFace, 0xFFD4D0C8},      {clBtnShadow, 0xFF808080},    {clBtnHighlight, 0xFFFFFFFF},
        {cl3DDkShadow, 0xFF404040},   {cl3DLight, 0xFFD4D0C8},      {clWindow, 0xFFFFFFFF},
        {clWindowText, 0xFF000000},   {clHighlight, 0xFF0A246A},    {clHighlightText, 0xFFFFFFFF},
        {clInfoBk, 0xFFFFFFE1},       {clGrayText, 0xFF808080},
        {SystemColor(5000), 0xFF000000},  // unknown system index
        {clNone, 0},                  {clDefault, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorToArgb(c.color), c.argb) << std::hex << c.color;
}

TEST(Colors, SystemColoursUseTheClassicIndices)
{
    EXPECT_EQ(static_cast<std::uint32_t>(clScrollBar), 0x80000000u);
    EXPECT_EQ(static_cast<std::uint32_t>(clWindow), 0x80000005u);
    EXPECT_EQ(static_cast<std::uint32_t>(clWindowText), 0x80000008u);
    EXPECT_EQ(static_cast<std::uint32_t>(clHighlight), 0x8000000Du);
    EXPECT_EQ(static_cast<std::uint32_t>(clBtnFace), 0x8000000Fu);
    EXPECT_EQ(static_cast<std::uint32_t>(clBtnText), 0x80000012u);
    EXPECT_EQ(static_cast<std::uint32_t>(cl3DDkShadow), 0x80000015u);
    EXPECT_EQ(static_cast<std::uint32_t>(clInfoBk), 0x80000018u);
}

TEST(Colors, NamesRoundTripIgnoringCase)
{
    for (TColor c : {clBlack, clWhite, clBlue, clNone, clDefault, clBtnFace, cl3DDkShadow, clInfoBk, clMenuBar}) {
        const char* name = ColorName(c);
        ASSERT_NE(name, nullptr) << std::hex << c;
        EXPECT_EQ(ColorFromName(name), c) << name;
    }
    EXPECT_EQ(ColorFromName("CLBTNFACE"), clBtnFace);
    EXPECT_EQ(ColorFromName("clbtnface"), clBtnFace);
    EXPECT_EQ(ColorFromName("clBtnFac"), std::nullopt);
    EXPECT_EQ(ColorFromName(""), std::nullopt);
    EXPECT_EQ(ColorName(RGBColor(1, 2, 3)), nullptr);
}

}  // namespace

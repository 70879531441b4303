#include "platform/text/encoding.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

TEST(Encoding, RoundTripsTextInAnyScript)
{
    const char* samples[] = {
        "Keltmere",
        "明文数据：",                 // code page 936
        "€ Ω ж é",                   // outside GB2312, inside GB18030
        "😀 𝄞 emoji and music",      // outside the BMP: four-byte sequences
        "ﾊﾝｶｸ 한국어 ไทย",
        "",
    };
    for (const char* s : samples) {
        const AnsiString ansi = Utf8ToAnsi(s);
        EXPECT_EQ(AnsiToUtf8(ansi), s);
        EXPECT_EQ(Utf32ToAnsi(AnsiToUtf32(ansi)), ansi);
    }
}

TEST(Encoding, UsesCodePage936BytesWhereThereAreSome)
{
    EXPECT_EQ(Utf8ToAnsi("明文"), "\xC3\xF7\xCE\xC4");
    EXPECT_EQ(Utf8ToAnsi("abc"), "abc");
    EXPECT_EQ(Utf8ToAnsi("："), "\xA3\xBA");
    // U+1F600 has no two-byte form; GB18030 gives it four bytes.
    EXPECT_EQ(Utf8ToAnsi("😀").size(), 4u);
}

TEST(Encoding, UndecodableBytesBecomeReplacementCharacters)
{
    EXPECT_EQ(AnsiToUtf32("a\xFF" "b"), U"a\uFFFDb");
    EXPECT_EQ(AnsiToUtf32("\xC3"), U"\uFFFD");          // truncated pair at the end
    EXPECT_EQ(AnsiToUtf32("x\x00y"s), U"x\0y"s);        // zero bytes are characters
}

TEST(Encoding, CharacterSizes)
{
    const AnsiString text = "a" + Utf8ToAnsi("明") + Utf8ToAnsi("😀") + "\xFF";
    EXPECT_EQ(AnsiCharSize(text, 0), 1u);
    EXPECT_EQ(AnsiCharSize(text, 1), 2u);
    EXPECT_EQ(AnsiCharSize(text, 3), 4u);
    EXPECT_EQ(AnsiCharSize(text, 7), 1u);
    EXPECT_EQ(AnsiCharSize(text, 8), 0u);
    EXPECT_EQ(AnsiCharSize("\xC3", 0), 1u);  // lead byte with nothing after it
}

}  // namespace

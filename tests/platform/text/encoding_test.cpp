#include "platform/text/encoding.h"

#include <gtest/gtest.h>

#include <random>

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

TEST(Encoding, AsciiRunsOfAnyLengthAroundOtherCharacters)
{
    // Runs of ASCII are copied several bytes at a time; try every alignment
    // of their ends.
    for (std::size_t before = 0; before < 20; ++before) {
        for (std::size_t after = 0; after < 20; ++after) {
            const std::string utf8 = std::string(before, 'a') + "中" + std::string(after, 'b');
            const std::string ansi = std::string(before, 'a') + "\xD6\xD0" + std::string(after, 'b');
            EXPECT_EQ(Utf8ToAnsi(utf8), ansi);
            EXPECT_EQ(AnsiToUtf8(ansi), utf8);
            EXPECT_EQ(AnsiToUtf32(ansi), Utf8ToUtf32(utf8));
        }
    }
}

TEST(Encoding, Utf8ReadsWellFormedSequencesAndEachByteOfAMalformedOneAsFFFD)
{
    struct Case {
        const char* what;
        std::string utf8;
        std::u32string text;
    };
    const Case cases[] = {
        {"last one-byte", "\x7F", U"\x7F"},
        {"first two-byte", "\xC2\x80", U"\u0080"},
        {"last two-byte", "\xDF\xBF", U"\u07FF"},
        {"first three-byte", "\xE0\xA0\x80", U"\u0800"},
        {"last before the surrogates", "\xED\x9F\xBF", U"\uD7FF"},
        {"first after the surrogates", "\xEE\x80\x80", U"\uE000"},
        {"last three-byte", "\xEF\xBF\xBF", U"\uFFFF"},
        {"first four-byte", "\xF0\x90\x80\x80", U"\U00010000"},
        {"last scalar value", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
        {"U+FFFD itself", "\xEF\xBF\xBD", U"\uFFFD"},
        {"FF between text", "ab\xFF" "cd", U"ab\uFFFDcd"},
        {"FE", "\xFE", U"\uFFFD"},
        {"overlong two-byte", "a\xC0\x80" "b", U"a\uFFFD\uFFFDb"},
        {"overlong slash", "cd\xC0\xAF" "ef", U"cd\uFFFD\uFFFDef"},
        {"overlong three-byte", "\xE0\x80\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"overlong four-byte", "\xF0\x80\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"lead F5", "\xF5\x80\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"cut short, then ASCII", "\xE4\xB8x", U"\uFFFD\uFFFDx"},
        {"cut short, then a character", "\xE4\xB8\xE4\xB8\xAD", U"\uFFFD\uFFFD中"},
        {"cut short at the end", "x\xF0\x9F\x98", U"x\uFFFD\uFFFD\uFFFD"},
        {"stray continuation bytes", "\x80\xBF", U"\uFFFD\uFFFD"},
        {"valid, then FF", "\xE4\xB8\xAD\xFF", U"中\uFFFD"},
        {"in a run of eight ASCII bytes", "abcdefgh\x80ijklmnop", U"abcdefgh\uFFFDijklmnop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utf8ToUtf32(c.utf8), c.text);
        EXPECT_EQ(Utf8ToAnsi(c.utf8), Utf32ToAnsi(c.text));
    }
}

TEST(Encoding, Utf32DropsWhatIsNotAScalarValue)
{
    const std::u32string text = U"a\xD800" U"b\xDFFF" U"c\x110000" U"d";
    EXPECT_EQ(Utf32ToUtf8(text), "abcd");
    EXPECT_EQ(Utf32ToAnsi(text), "abcd");
}

TEST(Encoding, CharacterSizesStepOverTheCharactersDecodingGives)
{
    // Random bytes weighted towards lead bytes and the digits of four-byte
    // codes, where a character's length is least obvious.
    std::mt19937 rng(936);
    std::uniform_int_distribution<int> pick(0, 9);
    const auto randomByte = [&]() {
        const int kind = pick(rng);
        const int low = kind < 4 ? 0x81 : kind < 7 ? 0x30 : 0x00;
        const int high = kind < 4 ? 0xFE : kind < 7 ? 0x39 : 0xFF;
        return static_cast<char>(std::uniform_int_distribution<int>(low, high)(rng));
    };
    for (int sample = 0; sample < 2000; ++sample) {
        std::string bytes(std::uniform_int_distribution<int>(0, 24)(rng), '\0');
        for (char& b : bytes)
            b = randomByte();
        const std::u32string whole = AnsiToUtf32(bytes);
        std::u32string pieces;
        for (std::size_t pos = 0, size; pos < bytes.size(); pos += size) {
            size = AnsiCharSize(bytes, pos);
            const std::u32string one = AnsiToUtf32(std::string_view(bytes).substr(pos, size));
            ASSERT_EQ(one.size(), 1u);
            pieces += one;
        }
        EXPECT_EQ(pieces, whole);
    }
}

TEST(Utf8Validity, TheValidPrefixEndsAtTheFirstByteTheConversionsMark)
{
    struct Case {
        std::string text;
        std::size_t valid;
    };
    const Case cases[] = {
        {"", 0},
        {"plain", 5},
        {"\xE4\xBD\xA0\xE5\xA5\xBD", 6},
        {"ab\xE4\xBD", 2},             // cut short at the end
        {"a\xC0\xAFz", 1},             // an overlong form
        {"\xED\xA0\x80", 0},           // a surrogate
        {"ok\x80more", 2},             // a continuation byte alone
        {std::string("a\0b", 3), 3},   // a zero byte is UTF-8
        {"\xF0\x9F\x98\x80!\xFF", 5},  // a byte no sequence starts with
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ValidUtf8Length(c.text), c.valid) << testing::PrintToString(c.text);
        EXPECT_EQ(IsValidUtf8(c.text), c.valid == c.text.size());
    }
    // Valid exactly when converting there and back keeps every byte: every
    // text of up to three pieces drawn from these.
    const std::string pieces[] = {"a", "\xC3\xA9", "\xE4\xBD\xA0", "\xF0\x9F\x98\x80", "\x80", "\xE4\xBD", "\xF5", "\xC0"};
    for (const std::string& a : pieces)
        for (const std::string& b : pieces)
            for (const std::string& c : pieces) {
                const std::string text = a + b + c;
                EXPECT_EQ(IsValidUtf8(text), Utf32ToUtf8(Utf8ToUtf32(text)) == text) << testing::PrintToString(text);
            }
}

}  // namespace

#include "platform/text/utf8_char.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

CharRead Read(std::string_view bytes, std::size_t at = 0)
{
    return ReadUtf8Char(reinterpret_cast<const unsigned char*>(bytes.data()) + at, bytes.size() - at);
}

TEST(Utf8, DecodesWellFormedSequencesAndRefusesTheRest)
{
    struct Case {
        std::string bytes;
        std::size_t length;  // 0: not a well-formed sequence
        char32_t cp;
    };
    const Case cases[] = {
        {"A", 1, U'A'},
        {"\x7F", 1, 0x7F},
        {"\xC2\x80", 2, 0x80},
        {"\xDF\xBF", 2, 0x7FF},
        {"\xE4\xBD\xA0", 3, U'你'},
        {"\xEF\xBF\xBF", 3, 0xFFFF},
        {"\xF0\x9F\x98\x80", 4, 0x1F600},
        {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
        {"\xC0\xAF", 0, 0},          // overlong '/'
        {"\xE0\x80\x80", 0, 0},      // overlong NUL
        {"\xED\xA0\x80", 0, 0},      // a surrogate
        {"\xF4\x90\x80\x80", 0, 0},  // above U+10FFFF
        {"\xE4\xBD", 0, 0},          // cut short
        {"\xE4\x41\xA0", 0, 0},      // not a continuation byte
        {"\x80", 0, 0},              // a continuation byte alone
        {"\xF8\x88\x80\x80\x80", 0, 0},
    };
    for (const Case& c : cases) {
        const CharRead read = Read(c.bytes);
        EXPECT_EQ(read.size, c.length) << testing::PrintToString(c.bytes);
        if (c.length != 0) {
            EXPECT_EQ(static_cast<std::uint32_t>(read.codePoint), static_cast<std::uint32_t>(c.cp));
        }
    }
    // A sequence in the middle of the text, which goes on after it.
    const CharRead middle = Read("ab\xE5\xA5\xBDz", 2);
    EXPECT_EQ(middle.size, 3u);
    EXPECT_EQ(static_cast<std::uint32_t>(middle.codePoint), static_cast<std::uint32_t>(U'好'));
}

TEST(Utf8, WritesWhatReadsBackAtEveryLengthBoundary)
{
    for (char32_t cp : {0x0u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xD7FFu, 0xE000u, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
        char bytes[4];
        const std::size_t size = static_cast<std::size_t>(WriteUtf8Char(cp, bytes) - bytes);
        EXPECT_EQ(size, Utf8Size(cp)) << static_cast<std::uint32_t>(cp);
        const CharRead back = Read(std::string_view(bytes, size));
        EXPECT_EQ(back.size, size);
        EXPECT_EQ(static_cast<std::uint32_t>(back.codePoint), static_cast<std::uint32_t>(cp));
    }
}

}  // namespace

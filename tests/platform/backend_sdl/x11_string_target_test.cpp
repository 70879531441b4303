// The STRING selection target's Latin-1 text, both ways.
#include "platform/backend_sdl/x11/x11_string_target.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    const char* name;
    std::string utf8;
    std::string latin1;
};

TEST(X11StringTarget, Latin1FromUtf8KeepsWhatLatin1HoldsAndMarksTheRest)
{
    const Case cases[] = {
        {"ascii", "Plain text 123", "Plain text 123"},
        {"first and last of the upper half", "\xC2\x80 \xC3\xBF", "\x80 \xFF"},
        {"accented", "caf\xC3\xA9", "caf\xE9"},
        {"cjk is one mark each", "\xE4\xB8\xAD\xE6\x96\x87.", "??."},
        {"outside the BMP", "a\xF0\x9F\x98\x80" "b", "a?b"},
        {"euro sign", "\xE2\x82\xAC", "?"},
        {"stray continuation bytes", "a\x80\x80" "b", "a?b"},
        {"cut-off sequence", "a\xE4\xB8", "a?"},
        {"lead without continuation", "\xC3" "A", "?A"},
        {"zero byte", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Latin1FromUtf8(c.utf8), c.latin1) << c.name;
}

TEST(X11StringTarget, Utf8FromLatin1RoundTripsEveryByte)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string utf8 = Utf8FromLatin1(all);
    EXPECT_EQ(utf8.size(), 128u + 2u * 128u);
    EXPECT_EQ(Utf8FromLatin1("caf\xE9"), "caf\xC3\xA9");
    EXPECT_EQ(Latin1FromUtf8(utf8), all);
}

} // namespace

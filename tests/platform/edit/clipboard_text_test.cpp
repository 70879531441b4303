// The piecewise clipboard conversions give what converting the whole text
// at once gives, wherever the pieces fall: in valid characters of every
// length and in malformed bytes.
#include "platform/edit/edit_clipboard_text.h"
#include "platform/text/encoding.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using namespace std::string_literals;

// About `size` bytes of UTF-8 characters of one to four bytes, with stray
// continuation bytes, lone lead bytes and other junk mixed in; no line break
// or zero byte.
std::string RandomUtf8(std::mt19937& rng, std::size_t size)
{
    const std::string pieces[] = {"a", "7", "é", "中", "文", "€", "😀", "𠀀", "\xE4", "\x80", "\xBF\xBF", "\xF0\x9F", "\xFF"};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    std::string text;
    while (text.size() < size)
        text += pieces[pick(rng)];
    return text;
}

// Bytes of any value but line breaks and zero.
std::string RandomBytes(std::mt19937& rng, std::size_t size)
{
    std::uniform_int_distribution<int> byte(1, 255);
    std::string text;
    while (text.size() < size) {
        const char c = static_cast<char>(byte(rng));
        if (c != '\r' && c != '\n')
            text += c;
    }
    return text;
}

TEST(ClipboardText, PasteTakesTheFirstLine)
{
    struct Case {
        std::string utf8;
        std::string ansi;
    };
    const Case cases[] = {
        {"", ""},
        {"abc\r\ndef", "abc"},
        {"中文\nx", "\xD6\xD0\xCE\xC4"},
        {"a\rb", "a"},
        {"a\0b"s, "a"},
        {"\r\nabc", ""},
        // Each byte that is not UTF-8 shows as U+FFFD, GB18030's 84 31 A4 37.
        {"ab\xFF" "cd\xC0\xAF" "ef", "ab\x84\x31\xA4\x37" "cd\x84\x31\xA4\x37\x84\x31\xA4\x37" "ef"},
        {"\xE4\xB8\nx", "\x84\x31\xA4\x37\x84\x31\xA4\x37"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnsiFirstLineOf(c.utf8), c.ansi) << c.utf8;
}

TEST(ClipboardText, LargeTextsConvertAsIfWhole)
{
    std::mt19937 rng(3);
    for (int round = 0; round < 2; ++round) {
        const std::string utf8 = RandomUtf8(rng, 140 * 1024);
        EXPECT_EQ(AnsiFirstLineOf(utf8), Utf8ToAnsi(utf8));
        const std::size_t cut = std::uniform_int_distribution<std::size_t>(0, utf8.size())(rng);
        EXPECT_EQ(AnsiFirstLineOf(utf8.substr(0, cut) + "\n" + utf8.substr(cut)), Utf8ToAnsi(utf8.substr(0, cut)));

        const std::string ansi = RandomBytes(rng, 140 * 1024);
        EXPECT_EQ(Utf8ForClipboard(ansi), AnsiToUtf8(ansi));
        const std::string chinese = Utf8ToAnsi(utf8);
        EXPECT_EQ(Utf8ForClipboard(chinese), AnsiToUtf8(chinese));
    }
}

}  // namespace

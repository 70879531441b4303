// Character offsets over code page 936 text, and the change between two texts
// as assistive technologies hear of it.
#include "platform/text/encoding.h"
#include "platform/vcl/accessible_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AccessibleText, CharacterIndexesCountEachCharacterOnceWhateverItsBytes)
{
    // a (1 byte), 你 (2), the euro sign (1: 0x80), 😀 (4, GB18030), and a lone
    // lead byte at the end, which reads as one U+FFFD.
    const AnsiString text = Utf8ToAnsi("a你€😀") + "\x81";
    ASSERT_EQ(text.size(), 9u);
    const struct {
        std::size_t byte;
        int index;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {5, 4}, {6, 4}, {8, 4}, {9, 5}, {20, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(AnsiCharIndex(text, c.byte), c.index) << "byte " << c.byte;
    const std::size_t starts[] = {0, 1, 3, 4, 8, 9, 9};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(AnsiByteOffset(text, i), starts[i]) << "character " << i;
    EXPECT_EQ(AnsiByteOffset(text, -1), 0u);
}

TEST(AccessibleText, DiffFindsTheOneChangedStretchInCharacters)
{
    const struct {
        const char* before;
        const char* after;
        int position;
        const char* removed;
        const char* inserted;
    } cases[] = {
        {"", "BBF3", 0, "", "BBF3"},
        {"Keltmere", "", 0, "Keltmere", ""},
        {"你好", "你，好", 1, "", "，"},
        {"你好世界", "你界", 1, "好世", ""},
        {"明文", "密文", 0, "明", "密"},
        {"aaa", "aaaa", 3, "", "a"},
        {"same", "same", 4, "", ""},
        // The two characters share their lead byte: the change is the whole
        // second character, not a trail byte.
        {"你", "拟", 0, "你", "拟"},
    };
    for (const auto& c : cases) {
        const TextChange change = DiffText(Utf8ToAnsi(c.before), Utf8ToAnsi(c.after));
        EXPECT_EQ(change.position, c.position) << c.before << " -> " << c.after;
        EXPECT_EQ(Utf32ToUtf8(change.removed), c.removed) << c.before << " -> " << c.after;
        EXPECT_EQ(Utf32ToUtf8(change.inserted), c.inserted) << c.before << " -> " << c.after;
    }
}

} // namespace

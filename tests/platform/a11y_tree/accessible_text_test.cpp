// Character offsets over code page 936 text, and the change between two texts
// as assistive technologies hear of it.
#include "platform/a11y_tree/accessible_char_index.h"
#include "platform/a11y_tree/accessible_text.h"
#include "platform/edit/edit_model.h"
#include "platform/text/encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

TEST(AccessibleText, TheCharacterIndexAnswersAsCountingFromTheStartDoes)
{
    // Runs of one-, two- and four-byte characters and stray bytes, over
    // several of the index's strides.
    AnsiString text;
    for (int i = 0; i < 80; ++i)
        text += Utf8ToAnsi(i % 3 ? "ab你€" : "😀") + (i % 7 ? "" : "\x81");
    const AnsiCharacterIndex index(text);
    const int count = AnsiCharIndex(text, text.size());
    ASSERT_GT(count, 3 * AnsiCharacterIndex::kStride);
    EXPECT_EQ(index.Count(), count);
    for (std::size_t byte = 0; byte <= text.size() + 2; ++byte)
        ASSERT_EQ(index.IndexOf(text, byte), AnsiCharIndex(text, byte)) << "byte " << byte;
    for (int i = -2; i <= count + 2; ++i)
        ASSERT_EQ(index.ByteOf(text, i), AnsiByteOffset(text, i)) << "character " << i;
    // A text of whole strides ends where no stride starts.
    const AnsiString strides(2 * AnsiCharacterIndex::kStride, 'a');
    EXPECT_EQ(AnsiCharacterIndex(strides).ByteOf(strides, 2 * AnsiCharacterIndex::kStride), strides.size());
    EXPECT_EQ(AnsiCharacterIndex(strides).IndexOf(strides, strides.size()), 2 * AnsiCharacterIndex::kStride);
    EXPECT_EQ(AnsiCharacterIndex("").Count(), 0);
    EXPECT_EQ(AnsiCharacterIndex("").ByteOf("", 5), 0u);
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

// The word around each character, in characters, over mixed Chinese and
// ASCII text: Chinese characters and ASCII letters and digits make words,
// ASCII punctuation a word of its own, and a word takes the spaces after it.
TEST(AccessibleText, WordsAroundACharacterInMixedChineseAndAsciiText)
{
    const struct {
        const char* text;
        int index;
        int start;
        int end;
    } cases[] = {
        {"", 0, 0, 0},
        {"你好世界", 2, 0, 4},
        {"你好 world", 1, 0, 3},          // the space belongs to 你好
        {"你好 world", 2, 0, 3},
        {"你好 world", 3, 3, 8},
        {"你好 world", 8, 3, 8},          // at the end: the last word
        {"RC4加密, 密文", 4, 0, 5},       // letters, digits and Chinese together
        {"RC4加密, 密文", 5, 5, 7},       // the comma and its space
        {"RC4加密, 密文", 7, 7, 9},
        {"  明文", 0, 0, 2},              // leading spaces are a word of their own
        {"明文：ok", 2, 0, 5},            // a full-width colon is no ASCII punctuation
        {"a😀b", 1, 0, 3},                // a four-byte character counts once
        {"你好", 9, 0, 2},                // past the end
    };
    for (const auto& c : cases) {
        const CharRange word = AnsiWordAt(Utf8ToAnsi(c.text), c.index);
        EXPECT_EQ(word.start, c.start) << c.text << " at " << c.index;
        EXPECT_EQ(word.end, c.end) << c.text << " at " << c.index;
    }
}

// A reader's word steps and the edit's Ctrl+Right and Ctrl+Left stop at the
// same places: the words tile the text, each one starting where the last
// ended, and their ends are Ctrl+Right's stops, their starts Ctrl+Left's.
TEST(AccessibleText, WordsStartWhereCtrlRightAndCtrlLeftStop)
{
    for (const char* utf8 : {"你好 world, 世界", "a,,b  中文c；d", " 密钥:Key09 。"}) {
        const AnsiString text = Utf8ToAnsi(utf8);
        EditModel model;
        model.SetText(text);
        auto stops = [&](void (EditModel::*move)(bool)) {
            std::vector<int> at;
            for (std::size_t before = model.CaretPos();; before = model.CaretPos()) {
                (model.*move)(false);
                if (model.CaretPos() == before)
                    return at;
                at.push_back(AnsiCharIndex(text, model.CaretPos()));
            }
        };
        const std::vector<int> ctrlRight = stops(&EditModel::MoveWordRight);
        std::vector<int> ctrlLeft = stops(&EditModel::MoveWordLeft);
        std::vector<int> starts, ends;
        for (int i = 0; i < AnsiCharIndex(text, text.size()); i = ends.back()) {
            const CharRange word = AnsiWordAt(text, i);
            starts.push_back(word.start);
            ends.push_back(word.end);
        }
        EXPECT_EQ(ends, ctrlRight) << utf8;
        std::reverse(ctrlLeft.begin(), ctrlLeft.end());
        EXPECT_EQ(starts, ctrlLeft) << utf8;
    }
}

} // namespace

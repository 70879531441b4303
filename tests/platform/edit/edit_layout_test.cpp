// The layout measures only near its view. These compare it with a reference
// that lays out the whole line and scrolls by a pixel count, over random
// texts of narrow, wide, zero-width and malformed characters.
#include "platform/edit/edit_char_boundaries.h"
#include "platform/edit/edit_layout.h"
#include "platform/edit/edit_model.h"
#include "platform/graphics/font_engine.h"
#include "platform/text/encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace gfx;

namespace {

// The whole line laid out, scrolled by `scroll` pixels, with the rules the
// layout keeps: show the position, then use room left after the end.
struct Reference {
    Reference(const std::string& text, const Font& font)
    {
        for (std::size_t pos = 0; pos < text.size(); pos = AnsiNextCharPos(text, pos))
            bytes.push_back(pos);
        bytes.push_back(text.size());
        x.push_back(0);
        for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
            const std::u32string one = AnsiToUtf32(std::string_view(text).substr(bytes[i], bytes[i + 1] - bytes[i]));
            x.push_back(x.back() + font.GlyphFor(one.empty() ? U'\uFFFD' : one.front()).advance);
        }
    }

    std::size_t IndexOf(std::size_t byte) const
    {
        return static_cast<std::size_t>(std::lower_bound(bytes.begin(), bytes.end(), byte) - bytes.begin());
    }
    long long XOf(std::size_t byte) const { return x[IndexOf(byte)] - scroll; }

    void ScrollToShow(std::size_t byte, int width)
    {
        const long long last = std::max(width - 1, 0);
        const long long at = XOf(byte);
        if (at < 0)
            scroll += at;
        else if (at > last)
            scroll += at - last;
        const long long end = x.back() - scroll;
        if (scroll > 0 && end < last)
            scroll = std::max(0LL, scroll - (last - end));
    }

    std::size_t PositionAt(long long at) const
    {
        at += scroll;
        const auto it = std::lower_bound(x.begin(), x.end(), at);
        if (it == x.begin())
            return 0;
        if (it == x.end())
            return bytes.back();
        const std::size_t after = static_cast<std::size_t>(it - x.begin());
        return (at - x[after - 1]) * 2 >= x[after] - x[after - 1] ? bytes[after] : bytes[after - 1];
    }

    std::vector<std::size_t> bytes;  // every boundary
    std::vector<long long> x;        // pen position of each boundary
    long long scroll = 0;
};

// Narrow and wide characters, a four-byte one, a tab (no width), a stray
// byte that does not decode and a lone lead byte, as code page 936 bytes.
std::string RandomText(std::mt19937& rng, int maxPieces)
{
    static const std::vector<std::string> pieces = {
        "a", "W", " ", "1", "\t", "\xFF", "\x81", Utf8ToAnsi("中"), Utf8ToAnsi("文"), Utf8ToAnsi("𠀀"),
    };
    std::string text;
    const int count = std::uniform_int_distribution<int>(0, maxPieces)(rng);
    for (int i = 0; i < count; ++i)
        text += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(rng)];
    return text;
}

class EditLayoutTest : public testing::Test {
private:
    FontEngine engine;

protected:
    const Font& font = engine.Get(FontRequest{});  // after the engine it comes from
};

TEST_F(EditLayoutTest, FollowsACaretLikeAWholeLineLayout)
{
    std::mt19937 rng(7);
    for (int round = 0; round < 60; ++round) {
        EditModel model(5);  // sync points close together, so that the walks meet them
        model.SetText(RandomText(rng, 120));
        const std::string& text = model.Text();
        Reference ref(text, font);
        EditLayout layout(model);
        for (int step = 0; step < 30; ++step) {
            const std::size_t caret = ref.bytes[std::uniform_int_distribution<std::size_t>(0, ref.bytes.size() - 1)(rng)];
            const int width = std::uniform_int_distribution<int>(1, 160)(rng);
            SCOPED_TRACE(testing::Message() << "round " << round << " step " << step << " caret " << caret
                                            << " width " << width);
            layout.ScrollToShow(font, caret, width);
            ref.ScrollToShow(caret, width);
            for (std::size_t byte : ref.bytes)
                ASSERT_EQ(layout.XOf(font, byte), ref.XOf(byte)) << "at byte " << byte;
            for (long long x = -15; x < width + 15; ++x)
                ASSERT_EQ(layout.PositionAt(font, x), ref.PositionAt(x)) << "at x " << x;

            // What paints: every character reaching into the area, placed
            // where the whole line has it.
            const EditLayoutSlice slice = layout.Slice(font, 0, width);
            for (std::size_t i = 0; i < slice.Count(); ++i) {
                ASSERT_EQ(slice.x[i], ref.XOf(slice.bytes[i]));
                ASSERT_LT(slice.x[i], width);
            }
            if (slice.Count() > 0) {
                EXPECT_GT(slice.x[1], 0);
                EXPECT_EQ(slice.x.back(), ref.XOf(slice.bytes.back()));
            }
            const std::size_t first = slice.bytes.front(), end = slice.bytes.back();
            for (std::size_t i = 0; i + 1 < ref.bytes.size(); ++i) {
                const bool reaches = ref.x[i + 1] - ref.scroll > 0 && ref.x[i] - ref.scroll < width;
                const bool sliced = ref.bytes[i] >= first && ref.bytes[i] < end;
                if (ref.x[i + 1] > ref.x[i]) {  // characters without width may lie either side
                    ASSERT_EQ(sliced, reaches) << "character at byte " << ref.bytes[i];
                }
            }
        }
    }
}

TEST_F(EditLayoutTest, KeepsTheCaretInViewAndMeasuresAlikeAcrossEdits)
{
    std::mt19937 rng(11);
    EditModel model(5);
    EditLayout layout(model);
    const std::string& text = model.Text();
    for (int step = 0; step < 3000; ++step) {
        // Replace a random stretch by random text, or delete it.
        const std::size_t from = std::uniform_int_distribution<std::size_t>(0, text.size())(rng);
        const std::size_t to = std::uniform_int_distribution<std::size_t>(from, std::min(text.size(), from + 40))(rng);
        model.Select(from, to);
        if (const std::string with = RandomText(rng, 12); with.empty())
            model.Delete();
        else
            model.Paste(with);
        if (step % 5 == 4)
            model.Undo();
        layout.TextChanged();
        const Reference ref(text, font);
        const std::size_t caret = AnsiCharStart(text, std::uniform_int_distribution<std::size_t>(0, text.size())(rng));
        const int width = std::uniform_int_distribution<int>(1, 160)(rng);
        SCOPED_TRACE(testing::Message() << "step " << step << " caret " << caret << " width " << width);
        layout.ScrollToShow(font, caret, width);

        EXPECT_EQ(layout.Start(), AnsiCharStart(text, layout.Start()));
        const long long caretX = layout.XOf(font, caret);
        EXPECT_GE(caretX, 0);
        EXPECT_LT(caretX, width);
        if (layout.Start() > 0 || layout.Shift() > 0) {  // scrolled: the end fills the area
            EXPECT_GE(layout.XOf(font, text.size()), width - 1);
        }
        // Distances between positions are those of the whole line.
        for (std::size_t byte : ref.bytes)
            ASSERT_EQ(layout.XOf(font, byte) - caretX, ref.x[ref.IndexOf(byte)] - ref.x[ref.IndexOf(caret)]);
    }
}

TEST_F(EditLayoutTest, WorksOnlyNearTheViewInAVeryLongLine)
{
    EditModel model;
    model.SetText(std::string(1 << 20, 'w'));  // far wider than the reach
    const std::string& text = model.Text();
    const long long w = font.GlyphFor(U'w').advance;
    ASSERT_GT(w, 0);
    EditLayout layout(model);
    EXPECT_EQ(layout.XOf(font, text.size()), EditLayout::kReach);
    EXPECT_EQ(layout.PositionAt(font, 10 * w), 10u);

    layout.ScrollToShow(font, text.size(), 300);
    EXPECT_EQ(layout.XOf(font, text.size()), 299);
    EXPECT_EQ(layout.XOf(font, 0), -EditLayout::kReach);
    EXPECT_EQ(layout.PositionAt(font, 299), text.size());
    const EditLayoutSlice slice = layout.Slice(font, 0, 300);
    EXPECT_LE(slice.Count(), static_cast<std::size_t>(300 / w + 2));
    EXPECT_EQ(slice.bytes.back(), text.size());

    layout.ScrollToShow(font, 0, 300);
    EXPECT_EQ(layout.Start(), 0u);
    EXPECT_EQ(layout.Shift(), 0);
}

}  // namespace

// Boundary and word functions checked against a plain reference that reads
// the text from its start, on random GB18030-like byte strings that favour
// the bytes where lead and trail ranges overlap.
#include "platform/text/encoding.h"
#include "platform/vcl/edit_char_boundaries.h"
#include "platform/vcl/edit_word_boundaries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

std::string RandomBytes(std::mt19937& rng)
{
    // Ranges: plain single bytes, digits (four-byte second/fourth bytes),
    // 40-7E (ASCII or two-byte trail), 80, lead range 81-FE, FF.
    static const std::pair<int, int> ranges[] = {
        {0x00, 0x2F}, {0x30, 0x39}, {0x40, 0x7E}, {0x80, 0x80}, {0x81, 0xFE}, {0xFF, 0xFF}};
    static const int weights[] = {1, 3, 2, 1, 8, 1};
    std::discrete_distribution<int> pickRange(std::begin(weights), std::end(weights));
    std::string bytes(std::uniform_int_distribution<int>(0, 40)(rng), '\0');
    for (char& b : bytes) {
        const auto [lo, hi] = ranges[pickRange(rng)];
        b = static_cast<char>(std::uniform_int_distribution<int>(lo, hi)(rng));
    }
    return bytes;
}

std::vector<std::size_t> ReferenceBoundaries(const std::string& text)
{
    std::vector<std::size_t> starts;
    for (std::size_t pos = 0; pos < text.size(); pos += AnsiCharSize(text, pos))
        starts.push_back(pos);
    starts.push_back(text.size());
    return starts;
}

std::size_t ReferencePrevWordStart(const std::string& text,
                                   const std::vector<std::size_t>& starts, std::size_t index)
{
    const auto kindBefore = [&](std::size_t i) { return AnsiCharKindAt(text, starts[i - 1]); };
    while (index > 0 && kindBefore(index) == AnsiCharKind::Space)
        --index;
    if (index == 0)
        return 0;
    const AnsiCharKind kind = kindBefore(index);
    while (index > 0 && kindBefore(index) == kind)
        --index;
    return starts[index];
}

class BoundariesOnRandomBytes : public ::testing::Test {
protected:
    template <typename Check>
    void ForEachSample(Check check)
    {
        std::mt19937 rng(20240517);
        for (int sample = 0; sample < 3000; ++sample) {
            const std::string text = RandomBytes(rng);
            SCOPED_TRACE(::testing::PrintToString(text));
            check(text, ReferenceBoundaries(text));
        }
    }
};

TEST_F(BoundariesOnRandomBytes, CharStartNextAndPrevMatchAForwardRead)
{
    ForEachSample([](const std::string& text, const std::vector<std::size_t>& starts) {
        for (std::size_t pos = 0; pos <= text.size() + 1; ++pos) {
            const std::size_t inText = std::min(pos, text.size());
            const std::size_t start = *(std::upper_bound(starts.begin(), starts.end(), inText) - 1);
            const std::size_t prev =
                inText == 0 ? 0 : *(std::lower_bound(starts.begin(), starts.end(), inText) - 1);
            EXPECT_EQ(AnsiCharStart(text, pos), start) << "pos " << pos;
            EXPECT_EQ(AnsiPrevCharPos(text, pos), prev) << "pos " << pos;
        }
        for (std::size_t i = 0; i + 1 < starts.size(); ++i)
            EXPECT_EQ(AnsiNextCharPos(text, starts[i]), starts[i + 1]);
        EXPECT_EQ(AnsiNextCharPos(text, text.size()), text.size());
    });
}

TEST_F(BoundariesOnRandomBytes, BackwardWalkVisitsEveryStartInReverse)
{
    ForEachSample([](const std::string& text, const std::vector<std::size_t>& starts) {
        AnsiBackwardWalk walk(text, text.size());
        std::vector<std::size_t> visited{walk.Pos()};
        while (walk.Step())
            visited.push_back(walk.Pos());
        EXPECT_TRUE(walk.AtStart());
        EXPECT_EQ(std::vector<std::size_t>(visited.rbegin(), visited.rend()), starts);
    });
}

TEST_F(BoundariesOnRandomBytes, PrevWordStartAndRunMatchAReferenceOverTheBoundaries)
{
    ForEachSample([](const std::string& text, const std::vector<std::size_t>& starts) {
        for (std::size_t i = 0; i < starts.size(); ++i) {
            EXPECT_EQ(AnsiPrevWordStart(text, starts[i]), ReferencePrevWordStart(text, starts, i))
                << "from " << starts[i];
            if (i + 1 == starts.size())
                break;
            // The run around character i, from its neighbours' kinds.
            const AnsiCharKind kind = AnsiCharKindAt(text, starts[i]);
            std::size_t first = i, last = i;
            while (first > 0 && AnsiCharKindAt(text, starts[first - 1]) == kind)
                --first;
            while (last + 2 < starts.size() && AnsiCharKindAt(text, starts[last + 1]) == kind)
                ++last;
            const AnsiRange run = AnsiRunAt(text, starts[i]);
            EXPECT_EQ(run.Start, starts[first]) << "run at " << starts[i];
            EXPECT_EQ(run.End, starts[last + 1]) << "run at " << starts[i];
        }
    });
}

}  // namespace

// Boundary and word functions checked against a plain reference that reads
// the text from its start, on random GB18030-like byte strings that favour
// the bytes where lead and trail ranges overlap.
#include "platform/edit/edit_char_boundaries.h"
#include "platform/edit/edit_word_boundaries.h"
#include "platform/text/encoding.h"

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

// Each sample is checked twice: reading back from the run's start, and
// from the text's sync points (three bytes apart, so that every function
// meets them).
class BoundariesOnRandomBytes : public ::testing::Test {
protected:
    template <typename Check>
    void ForEachSample(Check check)
    {
        std::mt19937 rng(20240517);
        for (int sample = 0; sample < 3000; ++sample) {
            const std::string text = RandomBytes(rng);
            SCOPED_TRACE(::testing::PrintToString(text));
            AnsiSyncPoints points(3);
            points.Replaced(text, 0, 0, text.size());
            const AnsiSyncPoints* const variants[] = {nullptr, &points};
            for (const AnsiSyncPoints* sync : variants) {
                SCOPED_TRACE(sync ? "with sync points" : "without sync points");
                check(text, ReferenceBoundaries(text), sync);
            }
        }
    }
};

TEST_F(BoundariesOnRandomBytes, CharStartNextAndPrevMatchAForwardRead)
{
    ForEachSample([](const std::string& text, const std::vector<std::size_t>& starts, const AnsiSyncPoints* sync) {
        for (std::size_t pos = 0; pos <= text.size() + 1; ++pos) {
            const std::size_t inText = std::min(pos, text.size());
            const std::size_t start = *(std::upper_bound(starts.begin(), starts.end(), inText) - 1);
            const std::size_t prev =
                inText == 0 ? 0 : *(std::lower_bound(starts.begin(), starts.end(), inText) - 1);
            EXPECT_EQ(AnsiCharStart(text, pos, sync), start) << "pos " << pos;
            EXPECT_EQ(AnsiPrevCharPos(text, pos, sync), prev) << "pos " << pos;
        }
        for (std::size_t i = 0; i + 1 < starts.size(); ++i)
            EXPECT_EQ(AnsiNextCharPos(text, starts[i]), starts[i + 1]);
        EXPECT_EQ(AnsiNextCharPos(text, text.size()), text.size());
    });
}

TEST_F(BoundariesOnRandomBytes, BackwardWalkVisitsEveryStartInReverse)
{
    ForEachSample([](const std::string& text, const std::vector<std::size_t>& starts, const AnsiSyncPoints* sync) {
        AnsiBackwardWalk walk(text, text.size(), sync);
        std::vector<std::size_t> visited{walk.Pos()};
        while (walk.Step())
            visited.push_back(walk.Pos());
        EXPECT_TRUE(walk.AtStart());
        EXPECT_EQ(std::vector<std::size_t>(visited.rbegin(), visited.rend()), starts);
    });
}

std::size_t ReferenceNextWordStart(const std::string& text, const std::vector<std::size_t>& starts, std::size_t index)
{
    const auto kindAt = [&](std::size_t i) { return AnsiCharKindAt(text, starts[i]); };
    const std::size_t end = starts.size() - 1;  // the index of text.size()
    if (index < end && kindAt(index) != AnsiCharKind::Space) {
        const AnsiCharKind kind = kindAt(index);
        while (index < end && kindAt(index) == kind)
            ++index;
    }
    while (index < end && kindAt(index) == AnsiCharKind::Space)
        ++index;
    return starts[index];
}

TEST_F(BoundariesOnRandomBytes, WordStartsAndRunMatchAReferenceOverTheBoundaries)
{
    ForEachSample([](const std::string& text, const std::vector<std::size_t>& starts, const AnsiSyncPoints* sync) {
        for (std::size_t i = 0; i < starts.size(); ++i) {
            EXPECT_EQ(AnsiPrevWordStart(text, starts[i], sync), ReferencePrevWordStart(text, starts, i))
                << "from " << starts[i];
            EXPECT_EQ(AnsiNextWordStart(text, starts[i], sync), ReferenceNextWordStart(text, starts, i))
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
            const AnsiRange run = AnsiRunAt(text, starts[i], sync);
            EXPECT_EQ(run.Start, starts[first]) << "run at " << starts[i];
            EXPECT_EQ(run.End, starts[last + 1]) << "run at " << starts[i];
        }
    });
}

TEST(AnsiSyncPoints, StayBoundariesAndCloseEnoughThroughEdits)
{
    // Long runs of lead-range bytes, where only reading forward finds the
    // boundaries, cut by random replacements of every size.
    constexpr std::size_t kSpacing = 16;
    std::mt19937 rng(99);
    std::string text;
    AnsiSyncPoints points(kSpacing);
    for (int step = 0; step < 4000; ++step) {
        const std::size_t from = std::uniform_int_distribution<std::size_t>(0, text.size())(rng);
        const std::size_t longest = step % 50 == 0 ? text.size() : 12;
        const std::size_t to = std::uniform_int_distribution<std::size_t>(from, std::min(text.size(), from + longest))(rng);
        std::string with = RandomBytes(rng);
        if (step % 7 == 0)
            with = std::string(with.size() * 8, '\xB0');  // a run with no byte that ends a character
        text.replace(from, to - from, with);
        points.Replaced(text, from, to, from + with.size());
        SCOPED_TRACE(testing::Message() << "step " << step << " size " << text.size());

        const std::vector<std::size_t> starts = ReferenceBoundaries(text);
        std::size_t previous = 0;
        for (std::size_t p : points.Points()) {
            ASSERT_TRUE(std::binary_search(starts.begin(), starts.end(), p)) << "point " << p;
            ASSERT_GT(p, previous);
            ASSERT_LE(p - previous, 2 * kSpacing + 8);
            previous = p;
        }
        ASSERT_LE(text.size() - previous, 2 * kSpacing + 8);
    }
}

}  // namespace

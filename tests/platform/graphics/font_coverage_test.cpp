#include "platform/graphics/font_coverage.h"

#include <gtest/gtest.h>

using namespace gfx;

namespace {

TEST(RangeCoverage, KeepsRangesSortedAndMergedAndAnswersAtTheirEdges)
{
    const RangeCoverage coverage({{0x4E00, 0x4E10}, {0x20, 0x7E}, {0x4E11, 0x4E20}, {0x30, 0x40}, {9, 5}, {0x10FFFF, 0x10FFFF}});
    EXPECT_EQ(coverage.Ranges(), (std::vector<CodeRange>{{0x20, 0x7E}, {0x4E00, 0x4E20}, {0x10FFFF, 0x10FFFF}}));
    struct Case {
        char32_t c;
        bool has;
    };
    for (const Case c : {Case{0x1F, false}, Case{0x20, true}, Case{0x7E, true}, Case{0x7F, false}, Case{7, false},
                         Case{0x4DFF, false}, Case{0x4E00, true}, Case{0x4E11, true}, Case{0x4E20, true},
                         Case{0x4E21, false}, Case{0x10FFFE, false}, Case{0x10FFFF, true}, Case{0, false}})
        EXPECT_EQ(coverage.Has(c.c), c.has) << std::hex << static_cast<unsigned>(c.c);
    EXPECT_FALSE(RangeCoverage().Has(U'a'));
}

}  // namespace

#include "platform/graphics/font_coverage.h"

#include <algorithm>

namespace gfx {

RangeCoverage::RangeCoverage(std::vector<CodeRange> ranges)
{
    std::erase_if(ranges, [](const CodeRange& r) { return r.last < r.first; });
    std::sort(ranges.begin(), ranges.end(), [](const CodeRange& a, const CodeRange& b) { return a.first < b.first; });
    for (const CodeRange& r : ranges) {
        if (!ranges_.empty() && (ranges_.back().last >= r.first || ranges_.back().last + 1 == r.first))
            ranges_.back().last = std::max(ranges_.back().last, r.last);
        else
            ranges_.push_back(r);
    }
}

bool RangeCoverage::Has(char32_t c) const
{
    // The first range that ends at or after c.
    auto it = std::lower_bound(ranges_.begin(), ranges_.end(), c,
                               [](const CodeRange& r, char32_t value) { return r.last < value; });
    return it != ranges_.end() && it->first <= c;
}

}  // namespace gfx

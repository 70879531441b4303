#include "platform/graphics/fontconfig/fontconfig_coverage.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace gfx {

FontconfigCoverage::FontconfigCoverage(const FcCharSet* charset)
    : charset_(FcCharSetCopy(const_cast<FcCharSet*>(charset)))  // fontconfig's API is not const-correct here
{
}

FontconfigCoverage::~FontconfigCoverage() { FcCharSetDestroy(charset_); }

bool FontconfigCoverage::Has(char32_t c) const { return FcCharSetHasChar(charset_, c) == FcTrue; }

std::vector<CodeRange> FontconfigCoverage::Ranges() const { return RangesOf(charset_); }

// fontconfig hands its sets out as pages of 256 code points, one bit each;
// each run of set bits extends the last range or starts one, so the ranges
// come out sorted and merged.
std::vector<CodeRange> RangesOf(const FcCharSet* charset)
{
    std::vector<CodeRange> ranges;
    FcChar32 map[FC_CHARSET_MAP_SIZE];
    FcChar32 next = 0;
    auto* set = const_cast<FcCharSet*>(charset);
    for (FcChar32 base = FcCharSetFirstPage(set, map, &next); base != FC_CHARSET_DONE;
         base = FcCharSetNextPage(set, map, &next)) {
        for (int word = 0; word < FC_CHARSET_MAP_SIZE; ++word) {
            std::uint32_t bits = map[word];
            char32_t at = base + static_cast<char32_t>(word * 32);
            while (bits != 0) {
                const int skip = std::countr_zero(bits);
                bits >>= skip;
                at += static_cast<char32_t>(skip);
                const int run = std::countr_one(bits);
                const char32_t last = at + static_cast<char32_t>(run - 1);
                if (!ranges.empty() && ranges.back().last + 1 == at)
                    ranges.back().last = last;
                else
                    ranges.push_back({at, last});
                bits = run == 32 ? 0 : bits >> run;
                at = last + 1;
            }
        }
    }
    return ranges;
}

}  // namespace gfx

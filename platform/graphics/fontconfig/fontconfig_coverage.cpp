#include "platform/graphics/fontconfig/fontconfig_coverage.h"

#include <vector>

namespace gfx {

// fontconfig hands its sets out as pages of 256 code points, one bit each.
FontCoverage CoverageOf(const FcCharSet* charset)
{
    std::vector<CodeRange> ranges;
    FcChar32 map[FC_CHARSET_MAP_SIZE];
    FcChar32 next = 0;
    auto* set = const_cast<FcCharSet*>(charset);  // fontconfig's API is not const-correct here
    bool open = false;
    for (FcChar32 base = FcCharSetFirstPage(set, map, &next); base != FC_CHARSET_DONE;
         base = FcCharSetNextPage(set, map, &next)) {
        if (open && ranges.back().last + 1 != base)
            open = false;
        for (int word = 0; word < FC_CHARSET_MAP_SIZE; ++word) {
            const char32_t first = base + static_cast<char32_t>(word * 32);
            if (map[word] == 0) {
                open = false;
                continue;
            }
            if (map[word] == 0xFFFFFFFFu) {  // most words of a CJK face: no bit by bit
                if (open)
                    ranges.back().last = first + 31;
                else
                    ranges.push_back({first, first + 31});
                open = true;
                continue;
            }
            for (int bit = 0; bit < 32; ++bit) {
                const char32_t c = first + static_cast<char32_t>(bit);
                if (map[word] & (1u << bit)) {
                    if (open)
                        ranges.back().last = c;
                    else
                        ranges.push_back({c, c});
                    open = true;
                } else {
                    open = false;
                }
            }
        }
        if (open && ranges.back().last != base + 255)
            open = false;
    }
    return FontCoverage(std::move(ranges));
}

}  // namespace gfx

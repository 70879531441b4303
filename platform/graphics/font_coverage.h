// Which characters a face has, as sorted, disjoint ranges of code points.
// Finders fill it from what they know of a face (fontconfig's character
// sets, a face's own character map) so that a font can skip faces that
// lack a character without opening them.
#pragma once

#include <cstdint>
#include <vector>

namespace gfx {

struct CodeRange {
    char32_t first = 0;
    char32_t last = 0;  // inclusive

    friend bool operator==(const CodeRange&, const CodeRange&) = default;
};

class FontCoverage {
public:
    FontCoverage() = default;
    // Ranges in any order, overlapping or touching: kept sorted and merged.
    explicit FontCoverage(std::vector<CodeRange> ranges);

    bool Has(char32_t c) const;
    const std::vector<CodeRange>& Ranges() const { return ranges_; }

    friend bool operator==(const FontCoverage&, const FontCoverage&) = default;

private:
    std::vector<CodeRange> ranges_;
};

}  // namespace gfx

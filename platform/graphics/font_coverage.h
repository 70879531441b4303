// Which characters a face has. Finders give it from what they know of a
// face (fontconfig's character sets, kept ranges) so that a font can skip
// faces that lack a character without opening them.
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
    virtual ~FontCoverage() = default;
    virtual bool Has(char32_t c) const = 0;
    // Sorted, disjoint and not touching.
    virtual std::vector<CodeRange> Ranges() const = 0;
};

// Coverage as ranges of code points.
class RangeCoverage final : public FontCoverage {
public:
    RangeCoverage() = default;
    // Ranges in any order, overlapping or touching: kept sorted and merged.
    explicit RangeCoverage(std::vector<CodeRange> ranges);

    bool Has(char32_t c) const override;
    std::vector<CodeRange> Ranges() const override { return ranges_; }

private:
    std::vector<CodeRange> ranges_;
};

}  // namespace gfx

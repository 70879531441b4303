// A fontconfig character set as the finder seam's coverage: asked as it is,
// turned into ranges only when they are wanted (for keeping a match).
#pragma once

#include "platform/graphics/font_coverage.h"

#include <fontconfig/fontconfig.h>

namespace gfx {

class FontconfigCoverage final : public FontCoverage {
public:
    explicit FontconfigCoverage(const FcCharSet* charset);  // holds a reference
    ~FontconfigCoverage() override;
    FontconfigCoverage(const FontconfigCoverage&) = delete;
    FontconfigCoverage& operator=(const FontconfigCoverage&) = delete;

    bool Has(char32_t c) const override;
    std::vector<CodeRange> Ranges() const override;

private:
    FcCharSet* charset_;
};

std::vector<CodeRange> RangesOf(const FcCharSet* charset);

}  // namespace gfx

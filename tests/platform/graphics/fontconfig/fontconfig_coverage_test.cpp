#include "platform/graphics/fontconfig/fontconfig_coverage.h"

#include <gtest/gtest.h>

#include <memory>

using namespace gfx;

namespace {

struct CharSetDeleter {
    void operator()(FcCharSet* c) const { FcCharSetDestroy(c); }
};

// Every code point answers as fontconfig's own set does, asked directly
// and through the ranges kept between runs: for hand-made sets
// with edges at page and word boundaries, and for the installed faces.
TEST(FontconfigCoverage, AgreesWithTheCharacterSetAtEveryCodePoint)
{
    std::vector<std::unique_ptr<FcCharSet, CharSetDeleter>> sets;
    const std::vector<std::vector<FcChar32>> made = {
        {}, {0}, {0x1F, 0x20, 0xFF, 0x100, 0x1FF}, {0x10FFFF}, {0x41, 0x43, 0x45},
    };
    for (const auto& chars : made) {
        sets.emplace_back(FcCharSetCreate());
        for (FcChar32 c : chars)
            FcCharSetAddChar(sets.back().get(), c);
    }
    std::unique_ptr<FcCharSet, CharSetDeleter> block(FcCharSetCreate());
    for (FcChar32 c = 0x4DF0; c <= 0x9FFF; ++c)  // across many whole words and pages
        FcCharSetAddChar(block.get(), c);
    sets.push_back(std::move(block));

    FcConfig* config = FcInitLoadConfigAndFonts();
    ASSERT_NE(config, nullptr);
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_CHARSET, FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(config, pattern, objects);
    ASSERT_NE(fonts, nullptr);
    ASSERT_GT(fonts->nfont, 0);
    for (int i = 0; i < fonts->nfont && i < 4; ++i) {
        FcCharSet* charset = nullptr;
        if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &charset) == FcResultMatch)
            sets.emplace_back(FcCharSetCopy(charset));
    }
    for (std::size_t s = 0; s < sets.size(); ++s) {
        const RangeCoverage ranges(RangesOf(sets[s].get()));
        const FontconfigCoverage asked(sets[s].get());
        int wrong = 0;
        for (char32_t c = 0; c <= 0x10FFFF && wrong < 5; ++c) {
            const bool has = FcCharSetHasChar(sets[s].get(), c) == FcTrue;
            if (ranges.Has(c) != has || asked.Has(c) != has) {
                ADD_FAILURE() << "set " << s << " at " << std::hex << static_cast<unsigned>(c);
                ++wrong;
            }
        }
    }
    FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
}

}  // namespace

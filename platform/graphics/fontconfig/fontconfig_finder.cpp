#include "platform/graphics/fontconfig/fontconfig_finder.h"

#include "platform/graphics/font_names.h"
#include "platform/graphics/fontconfig/fontconfig_coverage.h"
#include "platform/text/exception.h"

#include <memory>

namespace gfx {

namespace {

constexpr const char* kSongFamily = "AR PL UMing CN";

const MissingFaceAdvice kAdvice{
    {"AR PL UMing"},  // CN, TW, HK... are one file
    "AR PL UMing",
    "Debian package fonts-arphic-uming",
    "the Debian package fonts-arphic-uming (AR PL UMing, the face this name stands for)",
    // Any other name: the fallback faces the program is tested with.
    "the Debian package fonts-dejavu-core or another font package",
};

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

std::vector<FaceCandidate> CandidatesOf(const FcFontSet* set)
{
    std::vector<FaceCandidate> list;
    for (int i = 0; set && i < set->nfont; ++i) {
        FcPattern* font = set->fonts[i];
        FcChar8* file = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        FaceCandidate candidate;
        candidate.file = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(font, FC_INDEX, 0, &candidate.index);
        int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(font, FC_SLANT, 0, &slant);
        candidate.weight = static_cast<int>(FcWeightToOpenTypeDouble(weight));
        candidate.italic = slant != FC_SLANT_ROMAN;
        FcCharSet* charset = nullptr;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) == FcResultMatch)
            candidate.coverage = std::make_shared<FontCoverage>(CoverageOf(charset));
        list.push_back(std::move(candidate));
    }
    return list;
}

}  // namespace

FontconfigFinder::FontconfigFinder() : config_(FcInitLoadConfigAndFonts())
{
    if (!config_)
        throw Exception("cannot load the fontconfig font setup");
}

FontconfigFinder::~FontconfigFinder() { FcConfigDestroy(config_); }

std::string FontconfigFinder::FamilyFor(const std::string& name) { return IsSongName(name) ? kSongFamily : name; }

std::string FontconfigFinder::MissingFaceNote(const FontRequest& request, const FontFace* main) const
{
    return gfx::MissingFaceNote(request, main, kAdvice);
}

std::shared_ptr<const FaceCandidates> FontconfigFinder::Find(const FontRequest& request)
{
    std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    const std::string family = FamilyFor(request.name);
    if (!family.empty())
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (IsSongName(request.name))  // if the Song face is missing, prefer another simplified-Chinese face
        FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(config_, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    // Trimmed: faces that add no character to those before them are left out.
    std::unique_ptr<FcFontSet, FontSetDeleter> sorted(FcFontSort(config_, pattern.get(), FcTrue, nullptr, &result));
    return std::make_shared<FaceCandidates>(CandidatesOf(sorted.get()));
}

std::unique_ptr<FontFinder> MakeFontFinder() { return std::make_unique<FontconfigFinder>(); }

}  // namespace gfx

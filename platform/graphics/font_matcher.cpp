#include "platform/graphics/font_matcher.h"

#include "platform/graphics/font_face.h"
#include "platform/text/ascii.h"
#include "platform/text/exception.h"

#include <array>
#include <cctype>
#include <string_view>

namespace gfx {

namespace {

constexpr std::array<std::string_view, 4> kSongNames{"宋体", "SimSun", "NSimSun", "新宋体"};
constexpr const char* kSongFamily = "AR PL UMing CN";
constexpr std::string_view kSongFamilyStem = "AR PL UMing";  // CN, TW, HK... are one file
constexpr const char* kSongPackage = "fonts-arphic-uming";
// Any other name: the fallback faces the program is tested with.
constexpr const char* kFallbackPackage = "fonts-dejavu-core";

bool IsSongName(std::string_view name)
{
    for (std::string_view song : kSongNames) {
        if (EqualsIgnoringAsciiCase(name, song))
            return true;
    }
    return false;
}

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};

}  // namespace

FaceCandidates::FaceCandidates(FcFontSet* set) : set_(set)
{
    for (int i = 0; set_ && i < set_->nfont; ++i) {
        FcPattern* font = set_->fonts[i];
        FcChar8* file = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        FaceCandidate candidate;
        candidate.file = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(font, FC_INDEX, 0, &candidate.index);
        FcPatternGetInteger(font, FC_WEIGHT, 0, &candidate.weight);
        FcPatternGetInteger(font, FC_SLANT, 0, &candidate.slant);
        FcCharSet* charset = nullptr;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) == FcResultMatch)
            candidate.charset = charset;
        list_.push_back(std::move(candidate));
    }
}

FaceCandidates::~FaceCandidates()
{
    if (set_)
        FcFontSetDestroy(set_);
}

FontMatcher::FontMatcher() : config_(FcInitLoadConfigAndFonts())
{
    if (!config_)
        throw Exception("cannot load the fontconfig font setup");
}

FontMatcher::~FontMatcher() { FcConfigDestroy(config_); }

std::string FontMatcher::FamilyFor(const std::string& name)
{
    return IsSongName(name) ? kSongFamily : name;
}

std::string FontMatcher::MissingFaceNote(const FontRequest& request, const FontFace* main)
{
    const std::string font = "font \"" + request.name + "\": ";
    const bool song = IsSongName(request.name);
    if (!main) {
        return font + "no installed font could be opened, so its text stays blank; install the Debian package " +
               (song ? std::string(kSongPackage) + " (AR PL UMing, the face this name stands for)"
                     : std::string(kFallbackPackage) + " or another font package");
    }
    if (song && main->family.compare(0, kSongFamilyStem.size(), kSongFamilyStem) != 0)
        return font + "AR PL UMing is not installed (Debian package " + kSongPackage + "); drawing with \"" +
               main->family + "\" instead";
    return {};
}

std::unique_ptr<FaceCandidates> FontMatcher::Match(const FontRequest& request) const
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
    FcFontSet* sorted = FcFontSort(config_, pattern.get(), FcTrue, nullptr, &result);
    return std::make_unique<FaceCandidates>(sorted);
}

}  // namespace gfx

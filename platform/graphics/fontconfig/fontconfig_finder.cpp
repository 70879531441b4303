#include "platform/graphics/fontconfig/fontconfig_finder.h"

#include "platform/graphics/font_names.h"
#include "platform/graphics/fontconfig/fontconfig_coverage.h"
#include "platform/text/exception.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace gfx {

namespace {

constexpr const char* kSongFamily = "AR PL UMing CN";
// Faces kept per match: the first, which answers the forms' own text.
constexpr std::size_t kKeptFaces = 1;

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
            candidate.coverage = std::make_shared<FontconfigCoverage>(charset);
        list.push_back(std::move(candidate));
    }
    return list;
}

void AddAll(FcStrList* list, std::vector<std::string>& paths)
{
    while (FcChar8* path = FcStrListNext(list))
        paths.emplace_back(reinterpret_cast<const char*>(path));
    FcStrListDone(list);
}

std::string EnvironmentOr(const char* name, const std::string& fallback)
{
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : fallback;
}

// Every file and folder whose change can change a match: what fontconfig
// read and scanned, the folders holding its configuration, and the user's
// configuration and font places it looks at when they exist.
std::vector<std::string> SetupPaths(FcConfig* config)
{
    std::vector<std::string> paths;
    AddAll(FcConfigGetConfigFiles(config), paths);
    AddAll(FcConfigGetConfigDirs(config), paths);
    // A configuration file can include what is not there yet: its folder
    // changes when that comes.
    const std::size_t read = paths.size();
    for (std::size_t i = 0; i < read; ++i) {
        if (const auto slash = paths[i].rfind('/'); slash != std::string::npos && slash > 0)
            paths.push_back(paths[i].substr(0, slash));
    }
    AddAll(FcConfigGetFontDirs(config), paths);  // with the folders below them
    AddAll(FcConfigGetCacheDirs(config), paths);
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') {
        const std::string h = home;
        const std::string config = EnvironmentOr("XDG_CONFIG_HOME", h + "/.config") + "/fontconfig";
        for (const std::string& p : {config, config + "/fonts.conf", config + "/conf.d", h + "/.fonts.conf",
                                     h + "/.fonts.conf.d", h + "/.fonts",
                                     EnvironmentOr("XDG_DATA_HOME", h + "/.local/share") + "/fonts"})
            paths.push_back(p);
    }
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

}  // namespace

FontconfigFinder::FontconfigFinder() : FontconfigFinder(DefaultFontMatchCacheFile()) {}

FontconfigFinder::FontconfigFinder(std::string cacheFile) : cacheFile_(std::move(cacheFile))
{
    if (cacheFile_.empty())
        return;
    if (std::optional<FontMatchCache> kept = FontMatchCache::Read(cacheFile_); kept && kept->IsCurrent())
        kept_ = std::move(*kept);
}

FontconfigFinder::~FontconfigFinder()
{
    if (config_)
        FcConfigDestroy(config_);
}

FcConfig* FontconfigFinder::Config()
{
    if (!config_) {
        config_ = FcInitLoadConfigAndFonts();
        if (!config_)
            throw Exception("cannot load the fontconfig font setup");
    }
    return config_;
}

std::string FontconfigFinder::FamilyFor(const std::string& name) { return IsSongName(name) ? kSongFamily : name; }

std::string FontconfigFinder::MissingFaceNote(const FontRequest& request, const std::string* mainFamily) const
{
    return gfx::MissingFaceNote(request, mainFamily, kAdvice);
}

std::shared_ptr<const FaceCandidates> FontconfigFinder::Find(const FontRequest& request)
{
    if (auto it = kept_.matches.find({request.name, request.bold, request.italic}); it != kept_.matches.end())
        return std::make_shared<FaceCandidates>(it->second, [this, request] {
            try {
                return Match(request);
            } catch (const Exception&) {  // asked while drawing: the kept face must do
                return std::vector<FaceCandidate>{};
            }
        });
    std::vector<FaceCandidate> faces = Match(request);
    Keep(request, faces);
    return std::make_shared<FaceCandidates>(std::move(faces));
}

// The new match joins the kept ones, stamped as the setup is now.
void FontconfigFinder::Keep(const FontRequest& request, const std::vector<FaceCandidate>& faces)
{
    if (cacheFile_.empty() || faces.empty())
        return;
    std::vector<FaceCandidate> kept(faces.begin(), faces.begin() + static_cast<long>(std::min(kKeptFaces, faces.size())));
    for (FaceCandidate& face : kept) {  // as ranges, turned once
        if (face.coverage)
            face.coverage = std::make_shared<RangeCoverage>(face.coverage->Ranges());
    }
    kept_.matches[{request.name, request.bold, request.italic}] = std::move(kept);
    std::vector<std::string> paths = SetupPaths(Config());
    for (const auto& [key, kept] : kept_.matches) {
        for (const FaceCandidate& face : kept)
            paths.push_back(face.file);
    }
    kept_.environment = FontEnvironment();
    kept_.stamps.clear();
    for (const std::string& path : paths)
        kept_.stamps.emplace_back(path, StampOf(path));
    kept_.Write(cacheFile_);
}

std::vector<FaceCandidate> FontconfigFinder::Match(const FontRequest& request)
{
    FcConfig* config = Config();
    std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    const std::string family = FamilyFor(request.name);
    if (!family.empty())
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (IsSongName(request.name))  // if the Song face is missing, prefer another simplified-Chinese face
        FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    // Trimmed: faces that add no character to those before them are left out.
    std::unique_ptr<FcFontSet, FontSetDeleter> sorted(FcFontSort(config, pattern.get(), FcTrue, nullptr, &result));
    return CandidatesOf(sorted.get());
}

std::unique_ptr<FontFinder> MakeFontFinder() { return std::make_unique<FontconfigFinder>(); }

}  // namespace gfx

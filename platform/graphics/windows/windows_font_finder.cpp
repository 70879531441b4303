#include "platform/graphics/windows/windows_font_finder.h"

#include "platform/graphics/font_names.h"
#include "platform/graphics/windows/gdi_font_file.h"
#include "platform/graphics/windows/installed_fonts.h"
#include "platform/text/ascii.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace gfx {

namespace {

const MissingFaceAdvice kAdvice{
    {"SimSun", "NSimSun"},
    "SimSun",
    "Windows' optional feature \"Chinese (Simplified) Supplemental Fonts\"",
    "SimSun (Settings, Apps, Optional features: \"Chinese (Simplified) Supplemental Fonts\")",
    "a TrueType or OpenType font (none opens here)",
};

struct Alias {
    std::string_view name, family;
};
constexpr std::array<Alias, 7> kAliases{{{"宋体", "SimSun"},
                                         {"新宋体", "NSimSun"},
                                         {"黑体", "SimHei"},
                                         {"微软雅黑", "Microsoft YaHei"},
                                         {"楷体", "KaiTi"},
                                         {"仿宋", "FangSong"},
                                         {"等线", "DengXian"}}};

// When the named face lacks a character: simplified-Chinese faces first for
// the Song names (as a Song form would be drawn), then the faces Windows
// itself falls back on for other scripts and symbols.
constexpr std::array<std::string_view, 7> kChineseFallbacks{
    "SimSun", "NSimSun", "Microsoft YaHei", "SimHei", "DengXian", "KaiTi", "FangSong"};
constexpr std::array<std::string_view, 12> kFallbacks{
    "Tahoma",        "Segoe UI",    "Arial",        "Microsoft Sans Serif", "Segoe UI Symbol", "Segoe UI Emoji",
    "Microsoft YaHei", "SimSun",    "Malgun Gothic", "Yu Gothic",           "Nirmala UI",      "Segoe UI Historic"};

// 0 for the asked style, more the further off.
int StyleDistance(const InstalledFace& face, const FontRequest& request)
{
    return (face.bold != request.bold ? 2 : 0) + (face.italic != request.italic ? 1 : 0);
}

}  // namespace

WindowsFontFinder::WindowsFontFinder() = default;
WindowsFontFinder::~WindowsFontFinder() = default;

std::string WindowsFontFinder::FamilyFor(const std::string& name)
{
    for (const Alias& alias : kAliases) {
        if (name == alias.name)
            return std::string(alias.family);
    }
    return name;
}

std::string WindowsFontFinder::MissingFaceNote(const FontRequest& request, const std::string* mainFamily) const
{
    return gfx::MissingFaceNote(request, mainFamily, kAdvice);
}

const std::vector<InstalledFace>& WindowsFontFinder::Installed()
{
    if (!installed_)
        installed_ = InstalledFonts();
    return *installed_;
}

std::optional<InstalledFace> WindowsFontFinder::Drawn(const std::string& family, const FontRequest& request,
                                                     bool orSubstitute)
{
    GdiKey key{family, request.bold, request.italic, orSubstitute};
    auto it = drawn_.find(key);
    if (it == drawn_.end())
        it = drawn_.emplace(std::move(key), GdiFace(family, request.bold, request.italic, orSubstitute)).first;
    return it->second;
}

std::vector<std::string> WindowsFontFinder::NamedFamilies(const FontRequest& request)
{
    const std::vector<InstalledFace>& installed = Installed();
    std::vector<std::string> families{FamilyFor(request.name)};
    if (IsSongName(request.name))
        families.insert(families.end(), kChineseFallbacks.begin(), kChineseFallbacks.end());
    const bool listed = std::any_of(installed.begin(), installed.end(), [&](const InstalledFace& face) {
        return EqualsIgnoringAsciiCase(face.family, families.front());
    });
    // Any other name that is not listed: next, the face GDI would draw it with.
    if (!listed && !IsSongName(request.name)) {
        if (std::optional<InstalledFace> substitute = Drawn(families.front(), request, true))
            families.push_back(substitute->family);
    }
    families.insert(families.end(), kFallbacks.begin(), kFallbacks.end());
    return families;
}

std::vector<FaceCandidate> WindowsFontFinder::Candidates(const FontRequest& request, bool firstOnly)
{
    const std::vector<InstalledFace>& installed = Installed();
    std::vector<std::string> families = NamedFamilies(request);
    const std::size_t named = families.size();  // the families asked for by name
    for (const InstalledFace& face : installed)
        families.push_back(face.family);

    std::vector<FaceCandidate> list;
    std::vector<std::string> done;
    for (std::size_t i = 0; i < families.size() && !(firstOnly && !list.empty()); ++i) {
        const std::string& family = families[i];
        if (std::any_of(done.begin(), done.end(), [&](const std::string& d) { return EqualsIgnoringAsciiCase(d, family); }))
            continue;
        done.push_back(family);
        // The family's face nearest the asked style.
        const InstalledFace* best = nullptr;
        for (const InstalledFace& face : installed) {
            if (EqualsIgnoringAsciiCase(face.family, family) &&
                (!best || StyleDistance(face, request) < StyleDistance(*best, request)))
                best = &face;
        }
        std::optional<InstalledFace> drawn;
        if (!best && i < named)  // not listed: where GDI finds it, if it has it
            drawn = Drawn(family, request, false);
        if (drawn)
            best = &*drawn;
        if (best) {
            FaceCandidate candidate;
            candidate.file = best->file;
            candidate.index = best->index;
            candidate.weight = best->bold ? kWeightBold : kWeightRegular;
            candidate.italic = best->italic;
            list.push_back(std::move(candidate));
        }
    }
    return list;
}

std::shared_ptr<const FaceCandidates> WindowsFontFinder::Find(const FontRequest& request)
{
    // The face that draws the request first; the others only once a
    // character it lacks is drawn. Every family that is not listed costs
    // GDI a font realization, and most requests never need the others.
    return std::make_shared<FaceCandidates>(Candidates(request, true),
                                            [this, request] { return Candidates(request, false); });
}

std::unique_ptr<FontFinder> MakeFontFinder() { return std::make_unique<WindowsFontFinder>(); }

}  // namespace gfx

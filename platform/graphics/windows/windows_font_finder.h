// Finds the faces Windows has installed: the registry's list of fonts (for
// the machine and, since Windows 10, for the user) and the files in the
// fonts folder that list does not name (as under Wine, which installs few).
// The Song names forms use go to SimSun ("宋体") and NSimSun ("新宋体")
// in simsun.ttc; after the named face come the usual Windows faces for
// other scripts and symbols, then every other installed face, so that a
// character the named face lacks is still drawn.
#pragma once

#include "platform/graphics/font_finder.h"
#include "platform/graphics/windows/font_registry_entry.h"

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace gfx {

class WindowsFontFinder : public FontFinder {
public:
    WindowsFontFinder();
    ~WindowsFontFinder() override;
    WindowsFontFinder(const WindowsFontFinder&) = delete;
    WindowsFontFinder& operator=(const WindowsFontFinder&) = delete;

    std::shared_ptr<const FaceCandidates> Find(const FontRequest& request) override;
    std::string MissingFaceNote(const FontRequest& request, const std::string* mainFamily) const override;

    // The family asked for `name`: Windows' English name for the Chinese
    // names of its faces ("宋体" -> SimSun), else `name` itself.
    static std::string FamilyFor(const std::string& name);

private:
    // Family, bold, italic, whether a substitute will do.
    using GdiKey = std::tuple<std::string, bool, bool, bool>;

    const std::vector<InstalledFace>& Installed();  // read once, full paths
    // GdiFace, asked once per family and style: each call realizes a font.
    std::optional<InstalledFace> Drawn(const std::string& family, const FontRequest& request, bool orSubstitute);
    // The families asked for by name, best first, before every other installed one.
    std::vector<std::string> NamedFamilies(const FontRequest& request);
    // The candidates best first; with `firstOnly`, up to the first found.
    std::vector<FaceCandidate> Candidates(const FontRequest& request, bool firstOnly);

    std::optional<std::vector<InstalledFace>> installed_;
    std::map<GdiKey, std::optional<InstalledFace>> drawn_;
};

}  // namespace gfx

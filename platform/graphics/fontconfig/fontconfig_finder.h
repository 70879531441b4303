// Finds installed faces with fontconfig: the best match first, then every
// other face that can supply characters the earlier ones lack. The Song
// names forms use go to the CJK Song face AR PL UMing, whose 12-pixel
// bitmaps give the crisp look those forms were laid out with.
//
// Reading fontconfig's setup costs every start some milliseconds, so the
// face each match chose first is kept in a file between runs (see
// FontMatchCache); while nothing it depended on changed, a match comes from
// there and fontconfig's setup is loaded only when a character needs a
// face beyond the kept ones, or for a name the file does not have.
#pragma once

#include "platform/graphics/font_finder.h"
#include "platform/graphics/fontconfig/font_match_cache.h"

#include <fontconfig/fontconfig.h>

#include <optional>
#include <string>

namespace gfx {

class FontconfigFinder : public FontFinder {
public:
    FontconfigFinder();  // keeps matches in DefaultFontMatchCacheFile()
    // `cacheFile` empty: no file, every match through fontconfig.
    explicit FontconfigFinder(std::string cacheFile);
    ~FontconfigFinder() override;
    FontconfigFinder(const FontconfigFinder&) = delete;
    FontconfigFinder& operator=(const FontconfigFinder&) = delete;

    // Throws Exception when fontconfig cannot load its setup.
    std::shared_ptr<const FaceCandidates> Find(const FontRequest& request) override;
    std::string MissingFaceNote(const FontRequest& request, const std::string* mainFamily) const override;

    // Whether fontconfig's setup has been loaded (only for what the kept
    // matches could not answer).
    bool SetupLoaded() const { return config_ != nullptr; }

    // The fontconfig family asked for `name`: the Song face for the Song
    // names, else `name` itself.
    static std::string FamilyFor(const std::string& name);

private:
    FcConfig* Config();
    std::vector<FaceCandidate> Match(const FontRequest& request);
    void Keep(const FontRequest& request, const std::vector<FaceCandidate>& faces);

    FcConfig* config_ = nullptr;
    std::string cacheFile_;
    FontMatchCache kept_;  // what the file holds when current, plus this run's matches
};

}  // namespace gfx

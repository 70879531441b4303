// Finds installed faces with fontconfig: the best match first, then every
// other face that can supply characters the earlier ones lack. The Song
// names forms use go to the CJK Song face AR PL UMing, whose 12-pixel
// bitmaps give the crisp look those forms were laid out with.
#pragma once

#include "platform/graphics/font_finder.h"

#include <fontconfig/fontconfig.h>

#include <string>

namespace gfx {

class FontconfigFinder : public FontFinder {
public:
    FontconfigFinder();  // throws Exception when fontconfig cannot load its setup
    ~FontconfigFinder() override;
    FontconfigFinder(const FontconfigFinder&) = delete;
    FontconfigFinder& operator=(const FontconfigFinder&) = delete;

    std::shared_ptr<const FaceCandidates> Find(const FontRequest& request) override;
    std::string MissingFaceNote(const FontRequest& request, const FontFace* main) const override;

    // The fontconfig family asked for `name`: the Song face for the Song
    // names, else `name` itself.
    static std::string FamilyFor(const std::string& name);

private:
    FcConfig* config_;
};

}  // namespace gfx

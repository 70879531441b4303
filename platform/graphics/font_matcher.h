// Finds installed faces for a font name with fontconfig: the best match
// first, then every other face that can supply characters the earlier ones
// lack. The Song names forms use ("宋体", "SimSun", "NSimSun", "新宋体")
// go to the CJK Song face AR PL UMing, whose 12-pixel bitmaps give the
// crisp look those forms were laid out with.
#pragma once

#include "platform/graphics/font_request.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <string>
#include <vector>

namespace gfx {

struct FontFace;

struct FaceCandidate {
    std::string file;
    int index = 0;
    int weight = FC_WEIGHT_REGULAR;  // fontconfig weight
    int slant = FC_SLANT_ROMAN;
    const FcCharSet* charset = nullptr;  // owned by the FaceCandidates holding this
};

// Candidates best first; holds the fontconfig data they point into.
class FaceCandidates {
public:
    explicit FaceCandidates(FcFontSet* set);
    ~FaceCandidates();
    FaceCandidates(const FaceCandidates&) = delete;
    FaceCandidates& operator=(const FaceCandidates&) = delete;

    const std::vector<FaceCandidate>& List() const { return list_; }

private:
    FcFontSet* set_;
    std::vector<FaceCandidate> list_;
};

class FontMatcher {
public:
    FontMatcher();  // throws Exception when fontconfig cannot load its setup
    ~FontMatcher();
    FontMatcher(const FontMatcher&) = delete;
    FontMatcher& operator=(const FontMatcher&) = delete;

    // Empty only when no font at all is installed.
    std::unique_ptr<FaceCandidates> Match(const FontRequest& request) const;

    // The fontconfig family asked for `name`: the Song face for the Song
    // names, else `name` itself.
    static std::string FamilyFor(const std::string& name);

    // What to tell the user when the installed fonts do not give `request`
    // the face it names (`main`: the face it got, null when none opens):
    // which face is missing and which Debian package provides it. Empty
    // when nothing is missing.
    static std::string MissingFaceNote(const FontRequest& request, const FontFace* main);

private:
    FcConfig* config_;
};

}  // namespace gfx

// Where a platform's installed fonts meet the FreeType code that draws them:
// a finder turns a font name and style into faces (file and face index),
// the best match first, then faces that supply characters the earlier ones
// lack. Each platform's finder lives in a folder of its own (fontconfig/,
// windows/) and the build picks one; nothing here names either.
#pragma once

#include "platform/graphics/font_coverage.h"
#include "platform/graphics/font_request.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gfx {

struct FontFace;

// OpenType weight classes (usWeightClass).
constexpr int kWeightRegular = 400;
constexpr int kWeightSemiBold = 600;
constexpr int kWeightBold = 700;

struct FaceCandidate {
    std::string file;  // UTF-8 path
    int index = 0;     // face in a collection
    int weight = kWeightRegular;
    bool italic = false;  // the face's own design is slanted
    // Null when the finder does not know: the face itself is asked.
    std::shared_ptr<const FontCoverage> coverage;

    bool MayHave(char32_t c) const { return !coverage || coverage->Has(c); }
};

// Candidates best first. A list can be partial (the faces an earlier run of
// the program used); the rest are fetched the first time a character
// needs them, and appended (a list may call back into the finder that made
// it, so it must not outlive that finder).
class FaceCandidates {
public:
    using Fetch = std::function<std::vector<FaceCandidate>()>;
    explicit FaceCandidates(std::vector<FaceCandidate> list, Fetch rest = {});

    const std::vector<FaceCandidate>& List() const { return list_; }
    // Appends the faces not in the list yet (once); whether any came.
    bool FetchRest() const;

private:
    mutable std::vector<FaceCandidate> list_;
    mutable Fetch rest_;
};

class FontFinder {
public:
    virtual ~FontFinder() = default;

    // Empty only when no font at all is installed. Throws Exception when the
    // platform's font setup cannot be read.
    virtual std::shared_ptr<const FaceCandidates> Find(const FontRequest& request) = 0;

    // What to tell the user when the installed fonts do not give `request`
    // the face it names (`mainFamily`: the family of the face it got, null
    // when none opens): which face is missing and how to install it. Empty
    // when nothing is.
    virtual std::string MissingFaceNote(const FontRequest& request, const std::string* mainFamily) const = 0;
};

// The platform's finder (defined by the one the build chose).
std::unique_ptr<FontFinder> MakeFontFinder();

}  // namespace gfx

#include "platform/graphics/web/web_font_finder.h"

#include "platform/graphics/font_names.h"

namespace gfx {

namespace {

constexpr const char* kSongFile = "uming-captions.ttf";
constexpr const char* kSansFile = "DejaVuSans.ttf";

}  // namespace

WebFontFinder::WebFontFinder(std::string folder) : folder_(std::move(folder)) {}

std::shared_ptr<const FaceCandidates> WebFontFinder::Find(const FontRequest& request)
{
    FaceCandidate song;
    song.file = folder_ + "/" + kSongFile;
    FaceCandidate sans;
    sans.file = folder_ + "/" + kSansFile;
    if (IsSongName(request.name))
        return std::make_shared<FaceCandidates>(std::vector<FaceCandidate>{song, sans});
    return std::make_shared<FaceCandidates>(std::vector<FaceCandidate>{sans, song});
}

std::string WebFontFinder::MissingFaceNote(const FontRequest&, const FontFace*) const
{
    return {};
}

std::unique_ptr<FontFinder> MakeFontFinder()
{
    return std::make_unique<WebFontFinder>();
}

}  // namespace gfx

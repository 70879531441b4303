#include "platform/graphics/web/web_font_finder.h"

#include "platform/graphics/font_names.h"
#include "platform/graphics/web/web_font_pieces.h"

namespace gfx {

namespace {

constexpr const char* kSongFile = "uming-captions.ttf";
constexpr const char* kSansFile = "DejaVuSans.ttf";
constexpr const char* kWholeSongUrl = "fonts/uming.ttc";
constexpr const char* kWholeSansUrl = "fonts/DejaVuSans.ttf";

}  // namespace

WebFontFinder::WebFontFinder(std::string folder) : folder_(std::move(folder)) {}

std::shared_ptr<const FaceCandidates> WebFontFinder::Find(const FontRequest& request)
{
    FaceCandidate song;
    song.file = folder_ + "/" + kSongFile;
    FaceCandidate sans;
    sans.file = folder_ + "/" + kSansFile;
    // The whole faces, for characters the two cuts lack: fetched from the
    // site in pieces as they are read.
    const auto rest = [] {
        FaceCandidate wholeSong;
        wholeSong.file = std::string(kFontPiecesPrefix) + kWholeSongUrl;
        FaceCandidate wholeSans;
        wholeSans.file = std::string(kFontPiecesPrefix) + kWholeSansUrl;
        return std::vector<FaceCandidate>{wholeSong, wholeSans};
    };
    if (IsSongName(request.name))
        return std::make_shared<FaceCandidates>(std::vector<FaceCandidate>{song, sans}, rest);
    return std::make_shared<FaceCandidates>(std::vector<FaceCandidate>{sans, song}, rest);
}

std::string WebFontFinder::MissingFaceNote(const FontRequest&, const std::string*) const
{
    return {};
}

std::unique_ptr<FontFinder> MakeFontFinder()
{
    return std::make_unique<WebFontFinder>();
}

}  // namespace gfx

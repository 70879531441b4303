#include "platform/graphics/font_names.h"

#include "platform/graphics/font_face.h"
#include "platform/text/ascii.h"

#include <algorithm>
#include <array>

namespace gfx {

bool IsSongName(std::string_view name)
{
    constexpr std::array<std::string_view, 4> kSongNames{"宋体", "SimSun", "NSimSun", "新宋体"};
    return std::any_of(kSongNames.begin(), kSongNames.end(),
                       [&](std::string_view song) { return EqualsIgnoringAsciiCase(name, song); });
}

std::string MissingFaceNote(const FontRequest& request, const std::string* mainFamily, const MissingFaceAdvice& advice)
{
    const std::string font = "font \"" + request.name + "\": ";
    const bool song = IsSongName(request.name);
    if (!mainFamily)
        return font + "no installed font could be opened, so its text stays blank; install " +
               std::string(song ? advice.songInstall : advice.anyInstall);
    const bool isSongFace = std::any_of(advice.songFamilies.begin(), advice.songFamilies.end(),
                                        [&](std::string_view stem) { return mainFamily->starts_with(stem); });
    if (song && !isSongFace)
        return font + std::string(advice.songFace) + " is not installed (" + std::string(advice.songSource) +
               "); drawing with \"" + *mainFamily + "\" instead";
    return {};
}

}  // namespace gfx

// Font names that mean the same face on every platform, and the note that
// tells the user a named face is missing. Forms name their Song face
// "宋体", "SimSun", "NSimSun" or "新宋体"; each finder says which installed
// face stands for it and how to get it.
#pragma once

#include "platform/graphics/font_request.h"

#include <string>
#include <string_view>
#include <vector>

namespace gfx {

struct FontFace;

bool IsSongName(std::string_view name);

// How a platform gets the faces a missing-face note names.
struct MissingFaceAdvice {
    std::vector<std::string_view> songFamilies;  // family-name stems that count as the Song face
    std::string_view songFace;                   // e.g. "AR PL UMing"
    std::string_view songSource;                 // where it comes from, e.g. "Debian package ..."
    std::string_view songInstall;                // what to install when there is no face at all
    std::string_view anyInstall;                 // the same for any other name
};

std::string MissingFaceNote(const FontRequest& request, const std::string* mainFamily, const MissingFaceAdvice& advice);

}  // namespace gfx

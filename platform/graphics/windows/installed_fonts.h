// The faces installed on this Windows machine, with full UTF-8 paths: those
// the registry lists (the machine's, then the user's), then those of files
// in the fonts folder it does not list, named by what FreeType reads in them.
#pragma once

#include "platform/graphics/windows/font_registry_entry.h"

#include <vector>

namespace gfx {

std::vector<InstalledFace> InstalledFonts();

}  // namespace gfx

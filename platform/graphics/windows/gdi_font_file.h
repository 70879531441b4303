// The file behind a face as GDI resolves its name: for faces the system
// draws with that its font list does not name (Wine keeps its own faces
// outside the fonts folder, and adds the host's).
#pragma once

#include "platform/graphics/windows/font_registry_entry.h"

#include <optional>
#include <string>

namespace gfx {

// Nullopt when GDI has no face of that family or cannot tell its file.
// With `orSubstitute`, the face GDI would draw that name with instead (the
// face's family is then GDI's name for it).
std::optional<InstalledFace> GdiFace(const std::string& family, bool bold, bool italic, bool orSubstitute = false);

}  // namespace gfx

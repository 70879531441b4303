// The folder where the program keeps what earlier runs worked out (font
// matches, Xlib's parsed Compose table), and making folders in it that only
// the user can reach: what is kept there is trusted by the next start.
#pragma once

#include <string>

namespace gfx {

// $XDG_CACHE_HOME/cipherlet, else ~/.cache/cipherlet; empty when neither
// variable holds an absolute path.
std::string ProgramCacheFolder();

// Makes `folder` (an absolute path) and the folders above it that are
// missing, each made owner-only (0700). The folder itself must end up the
// user's own, a real folder (not a link) and owner-only: one the user owns
// with wider rights is narrowed to 0700. False when it cannot be made so.
bool MakeOwnFolder(const std::string& folder);

}  // namespace gfx

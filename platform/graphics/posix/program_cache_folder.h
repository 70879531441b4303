// The folder where the program keeps what earlier runs worked out (font
// matches, the first frame, Xlib's parsed Compose table), and the folders
// and files in it that only the user can reach: what is kept there is
// trusted (after its own checks) by the next start.
#pragma once

#include <cstddef>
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

// The bytes of `file` when it is the user's own regular file (not a link)
// of at most `maxSize` bytes; empty otherwise.
std::string ReadOwnFile(const std::string& file, std::size_t maxSize);

// Writes `text` to `file` readable by the user only, through a temporary
// file renamed over it (a reader sees the old file or the new one, whole),
// making its folder as MakeOwnFolder does; false when it could not.
bool WriteOwnFile(const std::string& file, const std::string& text);

}  // namespace gfx

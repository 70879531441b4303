// What a file or folder looks like now, for telling whether it changed
// since: whether it is there, its kind, size and change times.
#pragma once

#include <cstdint>
#include <string>

namespace gfx {

struct FileStamp {
    bool exists = false;
    bool directory = false;
    std::int64_t size = 0;
    std::int64_t modified = 0;  // nanoseconds since the epoch
    std::int64_t changed = 0;   // of the inode (renames, links, permissions too)

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// Follows symbolic links (fontconfig's conf.d holds links): a link pointed
// elsewhere changes its folder's stamp, a changed target its own.
FileStamp StampOf(const std::string& path);

}  // namespace gfx

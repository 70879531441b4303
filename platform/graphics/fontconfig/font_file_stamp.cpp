#include "platform/graphics/fontconfig/font_file_stamp.h"

#include <sys/stat.h>

namespace gfx {

namespace {

std::int64_t Nanoseconds(const timespec& t) { return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; }

}  // namespace

FileStamp StampOf(const std::string& path)
{
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return {};
    return FileStamp{true, S_ISDIR(info.st_mode), static_cast<std::int64_t>(info.st_size), Nanoseconds(info.st_mtim),
                     Nanoseconds(info.st_ctim)};
}

}  // namespace gfx

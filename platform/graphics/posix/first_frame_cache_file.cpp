// The kept first frames in the program's cache folder (first-frame), read
// only when it is the user's own regular file, written to a temporary
// file and renamed, readable by the user only. The build is told by the
// running program's file: its size and change times.
#include "platform/graphics/first_frame_cache.h"

#include "platform/graphics/fontconfig/font_file_stamp.h"
#include "platform/graphics/posix/program_cache_folder.h"

#include <unistd.h>

namespace gfx {

namespace {

constexpr std::size_t kMaxFileSize = std::size_t{64} << 20;

std::string Stamp(const std::string& path)
{
    const FileStamp s = StampOf(path);
    if (!s.exists)
        return {};
    return std::to_string(s.size) + " " + std::to_string(s.modified) + " " + std::to_string(s.changed);
}

// The running program's file, by its name: a stat of /proc/self/exe itself
// would tell a loader's or a profiler's file under them.
std::string ProgramFile()
{
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

}  // namespace

std::unique_ptr<FirstFrameCache> OpenFirstFrameCache()
{
    const std::string folder = ProgramCacheFolder();
    const std::string program = ProgramFile();
    const std::string build = program.empty() ? program : program + " " + Stamp(program);
    if (folder.empty() || build.empty())
        return nullptr;
    const std::string file = folder + "/first-frame";
    return std::make_unique<FirstFrameCache>(file, ReadOwnFile(file, kMaxFileSize), build, Stamp);
}

void SaveFirstFrameCache(const FirstFrameCache& cache)
{
    if (cache.Missed())
        WriteOwnFile(cache.File(), cache.Contents());
}

}  // namespace gfx

// The kept first frames in the program's cache folder (first-frame), read
// only when it is the user's own regular file, written to a temporary
// file and renamed, readable by the user only. The build is told by the
// running program's file: its size and change times.
#include "platform/graphics/first_frame_cache.h"

#include "platform/graphics/fontconfig/font_file_stamp.h"
#include "platform/graphics/posix/program_cache_folder.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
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

std::string ReadOwnFile(const std::string& file)
{
    std::string text;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return text;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
        static_cast<std::size_t>(info.st_size) <= kMaxFileSize) {
        text.resize(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        text.resize(done);
    }
    ::close(fd);
    return text;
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
    return std::make_unique<FirstFrameCache>(file, ReadOwnFile(file), build, Stamp);
}

void SaveFirstFrameCache(const FirstFrameCache& cache)
{
    const std::string& file = cache.File();
    const auto slash = file.rfind('/');
    if (!cache.Missed() || slash == std::string::npos || slash == 0 || !MakeOwnFolder(file.substr(0, slash)))
        return;
    const std::string temporary = file + "." + std::to_string(::getpid()) + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;
    const std::string text = cache.Contents();
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    const bool written = ::close(fd) == 0 && done == text.size();
    if (!written || ::rename(temporary.c_str(), file.c_str()) != 0)
        ::unlink(temporary.c_str());
}

}  // namespace gfx

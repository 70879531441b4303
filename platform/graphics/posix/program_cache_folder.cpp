#include "platform/graphics/posix/program_cache_folder.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gfx {

std::string ProgramCacheFolder()
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && cache[0] == '/')
        return std::string(cache) + "/cipherlet";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.cache/cipherlet";
    return {};
}

bool MakeOwnFolder(const std::string& folder)
{
    if (folder.size() < 2 || folder[0] != '/')
        return false;
    for (auto at = folder.find('/', 1);; at = folder.find('/', at + 1)) {
        const std::string part = folder.substr(0, at);
        if (!part.empty() && part.back() != '/' && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (at == std::string::npos)
            break;
    }
    // Checked and narrowed through a descriptor of the folder itself, so a
    // link put in its place is not followed.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    bool own = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
    if (own && (info.st_mode & 077) != 0)
        own = ::fchmod(fd, 0700) == 0;
    ::close(fd);
    return own;
}

}  // namespace gfx

// Xlib's input method parses the locale's Compose table (some 5 000 lines)
// when SDL opens it, about 50 million instructions at every start. Pointed
// at a folder by XCOMPOSECACHE, Xlib keeps the parsed table there and maps
// it at later starts (renewing it once a day, or when the table changes).
// The folder is the program's own cache's, owner-only: Xlib refuses one that
// others can write, and what it maps from there it trusts. Xlib keeps no
// table for root (or a program whose real and effective ids differ): it
// ignores the variable then, and the folder stays empty.
#include "platform/backend_sdl/display_opening_environment.h"

#include "platform/graphics/posix/program_cache_folder.h"

#include <cstdlib>

namespace {

constexpr const char* kComposeCache = "XCOMPOSECACHE";

}  // namespace

DisplayOpeningEnvironment::DisplayOpeningEnvironment()
{
    if (std::getenv(kComposeCache))
        return;
    const std::string cache = gfx::ProgramCacheFolder();
    if (cache.empty())
        return;
    const std::string folder = cache + "/compose";
    if (gfx::MakeOwnFolder(folder) && ::setenv(kComposeCache, folder.c_str(), 0) == 0)
        added_.emplace_back(kComposeCache);
}

DisplayOpeningEnvironment::~DisplayOpeningEnvironment()
{
    for (const std::string& name : added_)
        ::unsetenv(name.c_str());
}

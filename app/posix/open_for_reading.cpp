#include "app/open_for_reading.h"

#include <cerrno>
#include <cstring>

namespace app {

std::FILE* OpenForReading(const std::string& utf8Path, std::string& whyNot)
{
    errno = 0;
    std::FILE* file = std::fopen(utf8Path.c_str(), "rb");
    if (!file)
        whyNot = errno != 0 ? std::strerror(errno) : "cannot be opened";
    return file;
}

}  // namespace app

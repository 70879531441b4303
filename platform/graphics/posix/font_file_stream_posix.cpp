// Reading font files with pread().
#include "platform/graphics/font_file_stream.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gfx {

std::unique_ptr<FontFileStream> FontFileStream::Open(const std::string& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    FT_StreamDesc desc{};
    desc.value = fd;
    return std::unique_ptr<FontFileStream>(new FontFileStream(desc, static_cast<unsigned long>(info.st_size)));
}

FontFileStream::~FontFileStream() { ::close(static_cast<int>(stream_.descriptor.value)); }

unsigned long FontFileStream::ReadSome(FT_StreamDesc file, unsigned long long offset, unsigned char* buffer,
                                       unsigned long count)
{
    for (;;) {
        const ssize_t n = ::pread(static_cast<int>(file.value), buffer, count, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        return n > 0 ? static_cast<unsigned long>(n) : 0;
    }
}

}  // namespace gfx

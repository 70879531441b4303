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

// FreeType's read: a count of 0 is a seek, which answers 0 when the offset
// is inside the file; otherwise the number of bytes read.
unsigned long FontFileStream::Read(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                                   unsigned long count)
{
    if (count == 0)
        return offset > stream->size ? 1 : 0;
    unsigned long done = 0;
    while (done < count) {
        const ssize_t n = ::pread(static_cast<int>(stream->descriptor.value), buffer + done, count - done,
                                  static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<unsigned long>(n);
    }
    return done;
}

}  // namespace gfx

#include "app/stdio_source.h"

#include "app/open_for_reading.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace app {

namespace {

std::string Reason(int error)
{
    return error != 0 ? std::strerror(error) : "read error";
}

}  // namespace

StdioSource::StdioSource(std::FILE* file, std::string name) : file_(file), name_(std::move(name)) {}

StdioSource::StdioSource(std::unique_ptr<std::FILE, Closer> owned, std::string name)
    : owned_(std::move(owned)), file_(owned_.get()), name_(std::move(name))
{
}

std::unique_ptr<StdioSource> StdioSource::Open(const std::string& path, std::string name)
{
    std::string whyNot;
    std::unique_ptr<std::FILE, Closer> file(OpenForReading(path, whyNot));
    if (!file)
        throw ReadError("cannot read " + name + ": " + whyNot);
    return std::unique_ptr<StdioSource>(new StdioSource(std::move(file), std::move(name)));
}

std::size_t StdioSource::Read(char* buffer, std::size_t size)
{
    errno = 0;
    const std::size_t n = std::fread(buffer, 1, size, file_);
    // A short read that hit an error hands over what it got; the next
    // call reads nothing and reports the error.
    if (n == 0 && std::ferror(file_))
        throw ReadError("cannot read " + name_ + ": " + Reason(errno));
    return n;
}

}  // namespace app

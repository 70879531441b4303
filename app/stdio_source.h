// A ByteSource on a C stream: standard input as it is, or a file opened
// by name (a key file).
#pragma once

#include "app/byte_source.h"

#include <cstdio>
#include <memory>
#include <string>

namespace app {

class StdioSource final : public ByteSource {
public:
    // Reads `file`, which stays the caller's; `name` ("standard input")
    // names it in errors.
    StdioSource(std::FILE* file, std::string name);

    // Opens the file at `path` and reads it as `name`; throws ReadError
    // naming it when it cannot be opened.
    static std::unique_ptr<StdioSource> Open(const std::string& path, std::string name);

    std::size_t Read(char* buffer, std::size_t size) override;

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    StdioSource(std::unique_ptr<std::FILE, Closer> owned, std::string name);

    std::unique_ptr<std::FILE, Closer> owned_;
    std::FILE* file_;
    std::string name_;
};

}  // namespace app

// A ByteSource over a string for tests: hands out its bytes in chunks of a
// chosen size, then either ends or fails as a broken stream would.
#pragma once

#include "app/byte_source.h"

#include <algorithm>
#include <cstring>
#include <string>

class StringSource final : public app::ByteSource {
public:
    explicit StringSource(std::string bytes, std::size_t chunk = 4096, bool failAtEnd = false)
        : bytes_(std::move(bytes)), chunk_(chunk), failAtEnd_(failAtEnd)
    {
    }

    std::size_t Read(char* buffer, std::size_t size) override
    {
        const std::size_t n = std::min({size, chunk_, bytes_.size() - offset_});
        if (n == 0 && failAtEnd_)
            throw app::ReadError("cannot read the test stream: Input/output error");
        std::memcpy(buffer, bytes_.data() + offset_, n);
        offset_ += n;
        return n;
    }

    std::size_t handedOut() const { return offset_; }

private:
    std::string bytes_;
    std::size_t chunk_;
    bool failAtEnd_;
    std::size_t offset_ = 0;
};

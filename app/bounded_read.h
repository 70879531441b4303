// Reading no more than can be used: an endless or huge input (/dev/zero,
// a multi-gigabyte file) is cut after the bound instead of filling memory.
#pragma once

#include "app/byte_source.h"

#include <cstddef>
#include <string>

namespace app {

struct BoundedRead {
    std::string bytes;  // at most the bound
    bool more = false;  // the source held more than the bound
};

// Reads `source` up to `bound` bytes, and one byte more to learn whether it
// ends there (that byte is not kept). Throws ReadError as the source does.
BoundedRead ReadAtMost(ByteSource& source, std::size_t bound);

}  // namespace app

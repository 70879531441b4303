#include "app/bounded_read.h"

#include <algorithm>

namespace app {

BoundedRead ReadAtMost(ByteSource& source, std::size_t bound)
{
    BoundedRead result;
    std::string& bytes = result.bytes;
    const std::size_t wanted = bound + 1;
    bytes.resize(std::min<std::size_t>(wanted, 4096));
    std::size_t filled = 0;
    while (filled < wanted) {
        if (filled == bytes.size())
            bytes.resize(std::min(wanted, 2 * bytes.size()));
        const std::size_t n = source.Read(bytes.data() + filled, bytes.size() - filled);
        if (n == 0)
            break;
        filled += n;
    }
    result.more = filled > bound;
    bytes.resize(std::min(filled, bound));
    return result;
}

}  // namespace app

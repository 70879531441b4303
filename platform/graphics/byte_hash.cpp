#include "platform/graphics/byte_hash.h"

#include <cstring>

namespace gfx {

std::uint64_t HashBytes(std::span<const std::uint8_t> bytes)
{
    // FNV-1a's constants over eight bytes at a time: a few instructions per
    // word, enough to tell damage and changed pictures apart.
    std::uint64_t hash = 0xCBF29CE484222325ull ^ bytes.size();
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        hash = (hash ^ word) * 0x100000001B3ull;
        hash ^= hash >> 29;
    }
    for (; i < bytes.size(); ++i)
        hash = (hash ^ bytes[i]) * 0x100000001B3ull;
    return hash ^ (hash >> 32);
}

}  // namespace gfx

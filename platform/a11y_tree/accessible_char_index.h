// Character offsets of one version of a text, worked out once so that an
// assistive technology's question costs what its answer holds, not the
// text's length: every kStride-th character's byte offset is kept, and an
// offset is found from the nearest kept one. Characters are counted as
// AnsiCharIndex counts them (accessible_text.h).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

class AnsiCharacterIndex {
public:
    static constexpr int kStride = 64;

    // Reads `ansi` once; later questions take the same text.
    explicit AnsiCharacterIndex(std::string_view ansi);

    int Count() const { return count_; }
    // The byte offset where character `index` starts; clamped to [0, size].
    std::size_t ByteOf(std::string_view ansi, int index) const;
    // Characters in the bytes [0, byte): a byte inside a character counts it.
    int IndexOf(std::string_view ansi, std::size_t byte) const;

private:
    std::vector<std::size_t> marks_;  // byte offset of characters 0, kStride, 2 kStride, ...
    int count_ = 0;
};

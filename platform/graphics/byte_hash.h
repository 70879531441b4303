// A fast 64-bit hash of bytes, for telling the files the program keeps
// between runs from damaged ones and known pictures from changed ones. Not
// a defence against a crafted file: those files are the user's own.
#pragma once

#include <cstdint>
#include <span>

namespace gfx {

std::uint64_t HashBytes(std::span<const std::uint8_t> bytes);

}  // namespace gfx

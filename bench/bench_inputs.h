// Inputs shared by the cipher benchmarks and the callgrind driver.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The key every measurement uses: 10 bytes, about what a typed password has.
inline constexpr std::uint8_t kBenchKey[] = {'c', 'i', 'p', 'h', 'e', 'r', 'l', 'e', 't', '!'};
inline constexpr std::int32_t kBenchKeyLength = sizeof kBenchKey;

// The long stream measured for throughput.
inline constexpr std::size_t kStreamBytes = std::size_t{1} << 20;

// The text one encryption in the program transforms at most.
inline constexpr std::int32_t kActionBytes = 512;

// `count` pseudo-random bytes, the same on every run.
std::vector<std::uint8_t> BenchData(std::size_t count);

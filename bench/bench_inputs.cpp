#include "bench/bench_inputs.h"

#include <random>

std::vector<std::uint8_t> BenchData(std::size_t count)
{
    std::mt19937 rng(20090522);
    std::vector<std::uint8_t> data(count);
    for (auto& b : data)
        b = static_cast<std::uint8_t>(rng());
    return data;
}

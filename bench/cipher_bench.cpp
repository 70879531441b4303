// RC4 side by side with OpenSSL in one process: throughput on a long stream,
// the key schedule alone, and one encryption as the program performs it.
#include "bench/bench_inputs.h"
#include "bench/openssl_rc4.h"
#include "bench/output_check.h"
#include "bench/rc4_actions.h"
#include "cipher/rc4.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

constexpr auto kStreamLength = static_cast<std::int32_t>(kStreamBytes);

// --- 1 MiB stream; every iteration continues the same keystream ---

void StreamCipherlet(benchmark::State& state)
{
    auto data = BenchData(kStreamBytes);
    Rc4State cipher;
    Rc4Init(cipher, kBenchKey, kBenchKeyLength);
    for (auto _ : state) {
        Rc4Process(cipher, data.data(), kStreamLength);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kStreamBytes));
}

void StreamOpenSslRc4(benchmark::State& state)
{
    auto data = BenchData(kStreamBytes);
    RC4_KEY cipher;
    RC4_set_key(&cipher, kBenchKeyLength, kBenchKey);
    for (auto _ : state) {
        RC4(&cipher, kStreamBytes, data.data(), data.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kStreamBytes));
}

void StreamOpenSslEvp(benchmark::State& state)
{
    auto data = BenchData(kStreamBytes);
    EvpRc4 cipher(kBenchKey, kBenchKeyLength);
    for (auto _ : state) {
        cipher.Process(data.data(), kStreamLength);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kStreamBytes));
}

// --- key schedule with the 10-byte key ---

void KeyScheduleCipherlet(benchmark::State& state)
{
    Rc4State cipher;
    for (auto _ : state) {
        Rc4Init(cipher, kBenchKey, kBenchKeyLength);
        benchmark::DoNotOptimize(cipher);
    }
}

void KeyScheduleOpenSsl(benchmark::State& state)
{
    RC4_KEY cipher;
    for (auto _ : state) {
        RC4_set_key(&cipher, kBenchKeyLength, kBenchKey);
        benchmark::DoNotOptimize(cipher);
    }
}

// --- one action: key, transform 512 bytes, hex-encode ---

template <auto Action>
void OneAction(benchmark::State& state)
{
    const auto text = BenchData(static_cast<std::size_t>(kActionBytes));
    std::vector<std::uint8_t> work;
    for (auto _ : state)
        benchmark::DoNotOptimize(Action(kBenchKey, kBenchKeyLength, text.data(), kActionBytes, work));
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * kActionBytes);
}

} // namespace

BENCHMARK(StreamCipherlet)->Name("Stream1MiB/Cipherlet");
BENCHMARK(StreamOpenSslRc4)->Name("Stream1MiB/OpenSSL_RC4");
BENCHMARK(StreamOpenSslEvp)->Name("Stream1MiB/OpenSSL_EVP_rc4");
BENCHMARK(KeyScheduleCipherlet)->Name("KeySchedule10B/Cipherlet");
BENCHMARK(KeyScheduleOpenSsl)->Name("KeySchedule10B/OpenSSL_RC4_set_key");
BENCHMARK(OneAction<CipherletRc4Action>)->Name("Action512B/Cipherlet");
BENCHMARK(OneAction<OpenSslRc4Action>)->Name("Action512B/OpenSSL_RC4");

int main(int argc, char** argv)
{
    try {
        const OpenSslProviders providers;
        VerifyOutputsAgree();
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            return EXIT_FAILURE;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cipher_bench: FATAL: %s\n", error.what());
        std::abort();
    }
    return EXIT_SUCCESS;
}

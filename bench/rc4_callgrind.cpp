// Driver for counting instructions under callgrind:
//   rc4_callgrind cipherlet|openssl MiB
// keys one implementation with the benchmark key and runs MiB 1 MiB calls on
// the benchmark stream. tools/callgrind.sh subtracts a run with 0 MiB, which
// leaves the count of the calls alone.
#include "bench/bench_inputs.h"
#include "bench/openssl_rc4.h"
#include "cipher/rc4.h"
#include "platform/text/exception.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

int ParseMiB(const char* text)
{
    const std::string digits = text;
    if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos)
        throw Exception("not a count of MiB: " + digits);
    return std::stoi(digits);
}

} // namespace

int main(int argc, char** argv)
{
    try {
        if (argc != 3)
            throw Exception("usage: rc4_callgrind cipherlet|openssl MiB");
        const std::string which = argv[1];
        const int mib = ParseMiB(argv[2]);
        auto data = BenchData(kStreamBytes);
        if (which == "cipherlet") {
            Rc4State state;
            Rc4Init(state, kBenchKey, kBenchKeyLength);
            for (int n = 0; n < mib; ++n)
                Rc4Process(state, data.data(), static_cast<std::int32_t>(kStreamBytes));
        } else if (which == "openssl") {
            RC4_KEY key;
            RC4_set_key(&key, kBenchKeyLength, kBenchKey);
            for (int n = 0; n < mib; ++n)
                RC4(&key, kStreamBytes, data.data(), data.data());
        } else {
            throw Exception("unknown implementation: " + which);
        }
        std::printf("%s: %d MiB, first byte now %02X\n", which.c_str(), mib, data[0]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "rc4_callgrind: %s\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

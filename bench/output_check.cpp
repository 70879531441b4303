#include "bench/output_check.h"

#include "bench/bench_inputs.h"
#include "bench/openssl_rc4.h"
#include "bench/rc4_actions.h"
#include "cipher/rc4.h"
#include "platform/text/exception.h"

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void Expect(bool agree, const std::string& what)
{
    if (!agree)
        throw Exception("outputs differ: " + what);
}

} // namespace

void VerifyOutputsAgree()
{
    // Two consecutive 1 MiB calls, as the stream benchmarks make them.
    const Bytes input = BenchData(kStreamBytes);
    const auto length = static_cast<std::int32_t>(kStreamBytes);
    Bytes ours = input;
    Bytes lowLevel = input;
    Bytes evp = input;
    Rc4State state;
    Rc4Init(state, kBenchKey, kBenchKeyLength);
    RC4_KEY key;
    RC4_set_key(&key, kBenchKeyLength, kBenchKey);
    EvpRc4 context(kBenchKey, kBenchKeyLength);
    for (int call = 1; call <= 2; ++call) {
        Rc4Process(state, ours.data(), length);
        RC4(&key, kStreamBytes, lowLevel.data(), lowLevel.data());
        context.Process(evp.data(), length);
        Expect(ours != input, "Rc4Process left the stream unchanged");
        Expect(ours == lowLevel, "Rc4Process and RC4() on 1 MiB, call " + std::to_string(call));
        Expect(ours == evp, "Rc4Process and EVP_rc4 on 1 MiB, call " + std::to_string(call));
    }

    Bytes work;
    const std::string oursHex = CipherletRc4Action(kBenchKey, kBenchKeyLength, input.data(), kActionBytes, work);
    const std::string openSslHex = OpenSslRc4Action(kBenchKey, kBenchKeyLength, input.data(), kActionBytes, work);
    Expect(oursHex.size() == 2 * static_cast<std::size_t>(kActionBytes), "the action's hex text has the wrong length");
    Expect(oursHex == openSslHex, "the 512-byte action");
}

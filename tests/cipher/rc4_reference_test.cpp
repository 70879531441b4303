// Rc4Process is unrolled and lines its work up with the state's `i`; these
// tests hold it against the textbook loop on random keys, call lengths,
// buffer offsets and starting positions.
#include "cipher/rc4.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The generator written as plainly as possible.
void ReferenceProcess(Rc4State& state, std::uint8_t* data, std::int32_t length)
{
    for (std::int32_t n = 0; n < length; ++n) {
        state.i = (state.i + 1) % 256;
        state.j = (state.j + state.perm[state.i]) % 256;
        std::swap(state.perm[state.i], state.perm[state.j]);
        data[n] ^= static_cast<std::uint8_t>(state.perm[(state.perm[state.i] + state.perm[state.j]) % 256]);
    }
}

bool SameState(const Rc4State& a, const Rc4State& b)
{
    return a.i == b.i && a.j == b.j && std::equal(std::begin(a.perm), std::end(a.perm), std::begin(b.perm));
}

Bytes RandomBytes(std::mt19937& rng, std::size_t count)
{
    Bytes out(count);
    for (auto& b : out)
        b = static_cast<std::uint8_t>(rng());
    return out;
}

// Guard bytes on both sides of every processed range.
constexpr std::size_t kGuard = 16;
constexpr std::uint8_t kGuardByte = 0xA5;

TEST(Rc4Reference, RandomKeysLengthsAndOffsetsMatchTheTextbookLoop)
{
    std::mt19937 rng(20090522);
    for (int round = 0; round < 300; ++round) {
        // Key lengths 0..300 cover the empty key and keys beyond 256 bytes.
        const Bytes key = RandomBytes(rng, rng() % 301);
        Rc4State ours;
        Rc4Init(ours, key.data(), static_cast<std::int32_t>(key.size()));
        Rc4State reference = ours;

        for (int call = 0; call < 40; ++call) {
            // Mostly short calls, now and then a long one that wraps `i`
            // several times, and now and then nothing at all.
            const std::int32_t length = call % 13 == 12 ? static_cast<std::int32_t>(rng() % 2000)
                                                        : static_cast<std::int32_t>(rng() % 101) - 1;
            const std::size_t offset = rng() % 8;  // misaligned starts
            const std::size_t count = length > 0 ? static_cast<std::size_t>(length) : 0;
            Bytes buffer(kGuard + offset + count + kGuard, kGuardByte);
            const Bytes input = RandomBytes(rng, count);
            std::copy(input.begin(), input.end(), buffer.begin() + static_cast<long>(kGuard + offset));
            Bytes expected = input;

            Rc4Process(ours, buffer.data() + kGuard + offset, length);
            ReferenceProcess(reference, expected.data(), length);

            ASSERT_TRUE(std::equal(expected.begin(), expected.end(), buffer.begin() + static_cast<long>(kGuard + offset)))
                << "round " << round << " call " << call << " length " << length;
            ASSERT_TRUE(SameState(ours, reference)) << "round " << round << " call " << call;
            const auto guardEnd = buffer.begin() + static_cast<long>(kGuard + offset);
            ASSERT_TRUE(std::all_of(buffer.begin(), guardEnd, [](std::uint8_t b) { return b == kGuardByte; }))
                << "wrote before the data, round " << round << " call " << call;
            ASSERT_TRUE(std::all_of(guardEnd + static_cast<long>(count), buffer.end(),
                                    [](std::uint8_t b) { return b == kGuardByte; }))
                << "wrote after the data, round " << round << " call " << call;
        }
    }
}

TEST(Rc4Reference, EveryStartingPositionAndLengthMatches)
{
    // States whose `i` sits at every value, including just before the wrap,
    // each processing every length from 1 to 100 once.
    std::mt19937 rng(7);
    const Bytes key = RandomBytes(rng, 16);
    Rc4State start;
    Rc4Init(start, key.data(), static_cast<std::int32_t>(key.size()));
    Bytes skip(1);
    for (int position = 0; position < 256; ++position) {
        for (std::int32_t length = 1; length <= 100; ++length) {
            Rc4State ours = start;
            Rc4State reference = start;
            const Bytes input = RandomBytes(rng, static_cast<std::size_t>(length));
            Bytes actual = input;
            Bytes expected = input;
            Rc4Process(ours, actual.data(), length);
            ReferenceProcess(reference, expected.data(), length);
            ASSERT_EQ(actual, expected) << "i " << start.i << " length " << length;
            ASSERT_TRUE(SameState(ours, reference)) << "i " << start.i << " length " << length;
        }
        ReferenceProcess(start, skip.data(), 1);
    }
}

TEST(Rc4Reference, JLandingOnTheNextIStillSwapsCorrectly)
{
    // With the identity permutation and j = 1, the first step from any i
    // moves j to i + 2, the entry the following step reads as perm[i]. Every
    // starting i puts that case at every place within an unrolled block.
    for (int start = 0; start < 256; ++start) {
        Rc4State state;
        state.i = start;
        state.j = 1;
        for (int n = 0; n < 256; ++n)
            state.perm[n] = n;
        Rc4State reference = state;
        Bytes actual(80, 0);
        Bytes expected(80, 0);
        Rc4Process(state, actual.data(), 80);
        ReferenceProcess(reference, expected.data(), 80);
        ASSERT_EQ(actual, expected) << "i " << start;
        ASSERT_TRUE(SameState(state, reference)) << "i " << start;
    }
}

} // namespace

#include "cipher/rc4.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes FromHex(const std::string& hex)
{
    Bytes out;
    for (std::size_t n = 0; n + 1 < hex.size(); n += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(n, 2), nullptr, 16)));
    return out;
}

Bytes FromText(const std::string& text) { return Bytes(text.begin(), text.end()); }

Rc4State Keyed(const Bytes& key)
{
    Rc4State state;
    Rc4Init(state, key.data(), static_cast<std::int32_t>(key.size()));
    return state;
}

// The first `count` keystream bytes of `state` (encrypting zeros).
Bytes Keystream(Rc4State& state, std::size_t count)
{
    Bytes data(count, 0);
    Rc4Process(state, data.data(), static_cast<std::int32_t>(count));
    return data;
}

bool SameState(const Rc4State& a, const Rc4State& b)
{
    return a.i == b.i && a.j == b.j && std::equal(std::begin(a.perm), std::end(a.perm), std::begin(b.perm));
}

struct OffsetVector {
    const char* key;
    std::size_t offset;
    const char* keystream;  // 16 bytes at `offset`
};

// Keystream excerpts from RFC 6229, section 2 ("Test Vectors for RC4").
const OffsetVector kRfc6229[] = {
    {"0102030405", 0, "b2396305f03dc027ccc3524a0a1118a8"},
    {"0102030405", 16, "6982944f18fc82d589c403a47a0d0919"},
    {"01020304050607", 0, "293f02d47f37c9b633f2af5285feb46b"},
    {"01020304050607", 16, "e620f1390d19bd84e2e0fd752031afc1"},
    {"01020304050607", 240, "914f02531c9218810df60f67e338154c"},
    {"01020304050607", 256, "d0fdb583073ce85ab83917740ec011d5"},
};

TEST(Rc4, MatchesPublishedKeystreamAtOffsets)
{
    for (const auto& v : kRfc6229) {
        Rc4State state = Keyed(FromHex(v.key));
        const Bytes stream = Keystream(state, v.offset + 16);
        EXPECT_EQ(Bytes(stream.begin() + static_cast<long>(v.offset), stream.end()), FromHex(v.keystream))
            << "key " << v.key << " offset " << v.offset;
    }
}

TEST(Rc4, MatchesClassicShortVectors)
{
    struct Case {
        const char* key;
        const char* plaintext;
        const char* ciphertext;
    };
    // The three widely quoted examples of the cipher's original description.
    const Case cases[] = {
        {"Key", "Plaintext", "bbf316e8d940af0ad3"},
        {"Wiki", "pedia", "1021bf0420"},
        {"Secret", "Attack at dawn", "45a01f645fc35b383552544b9bf5"},
    };
    for (const auto& c : cases) {
        Rc4State state = Keyed(FromText(c.key));
        Bytes data = FromText(c.plaintext);
        Rc4Process(state, data.data(), static_cast<std::int32_t>(data.size()));
        EXPECT_EQ(data, FromHex(c.ciphertext)) << c.key;
    }
}

TEST(Rc4, KeyScheduleEquivalences)
{
    // An empty key keys as the one-byte key {0}.
    const Bytes zero{0};
    EXPECT_TRUE(SameState(Keyed({}), Keyed(zero)));
    Rc4State empty;
    Rc4Init(empty, nullptr, 0);
    EXPECT_TRUE(SameState(empty, Keyed(zero)));
    Rc4State negative;
    Rc4Init(negative, zero.data(), -5);
    EXPECT_TRUE(SameState(negative, Keyed(zero)));

    // Only the first 256 key bytes count.
    Bytes longKey(300);
    for (std::size_t n = 0; n < longKey.size(); ++n)
        longKey[n] = static_cast<std::uint8_t>(n * 7 + 3);
    EXPECT_TRUE(SameState(Keyed(longKey), Keyed(Bytes(longKey.begin(), longKey.begin() + 256))));
    Bytes otherTail = longKey;
    otherTail[280] ^= 0xFF;
    EXPECT_TRUE(SameState(Keyed(longKey), Keyed(otherTail)));
    // ...while byte 255 still matters.
    Bytes otherLast = longKey;
    otherLast[255] ^= 0xFF;
    EXPECT_FALSE(SameState(Keyed(longKey), Keyed(otherLast)));
}

TEST(Rc4, KeyingOverwritesWhateverTheStateHeld)
{
    Rc4State dirty;
    dirty.i = 77;
    dirty.j = -3;
    std::fill(std::begin(dirty.perm), std::end(dirty.perm), 12345);
    const Bytes key = FromText("secret");
    Rc4Init(dirty, key.data(), 6);
    EXPECT_EQ(dirty.i, 0);
    EXPECT_EQ(dirty.j, 0);
    EXPECT_TRUE(SameState(dirty, Keyed(key)));

    Bytes sorted(dirty.perm, dirty.perm + 256);
    std::sort(sorted.begin(), sorted.end());
    for (int n = 0; n < 256; ++n)
        ASSERT_EQ(sorted[n], n);
}

TEST(Rc4, EverySplitGivesTheSameStream)
{
    const Bytes key = FromText("split key");
    Bytes input(700);
    std::mt19937 rng(42);
    for (auto& b : input)
        b = static_cast<std::uint8_t>(rng());
    input[10] = 0;  // zeros are data like any other byte

    Rc4State whole = Keyed(key);
    Bytes expected = input;
    Rc4Process(whole, expected.data(), static_cast<std::int32_t>(expected.size()));

    for (std::size_t m = 0; m <= input.size(); ++m) {
        Rc4State state = Keyed(key);
        Bytes data = input;
        Rc4Process(state, data.data(), static_cast<std::int32_t>(m));
        Rc4Process(state, data.data() + m, static_cast<std::int32_t>(input.size() - m));
        ASSERT_EQ(data, expected) << "split at " << m;
        ASSERT_TRUE(SameState(state, whole)) << "split at " << m;
    }
}

TEST(Rc4, ProcessingTwiceRestoresTheData)
{
    const Bytes key = FromText("round trip");
    Bytes data = FromText(std::string("with\0zero bytes", 15));
    const Bytes original = data;
    Rc4State enc = Keyed(key);
    Rc4Process(enc, data.data(), static_cast<std::int32_t>(data.size()));
    EXPECT_NE(data, original);
    Rc4State dec = Keyed(key);
    Rc4Process(dec, data.data(), static_cast<std::int32_t>(data.size()));
    EXPECT_EQ(data, original);
}

TEST(Rc4, NonPositiveLengthChangesNothing)
{
    for (std::int32_t length : {0, -1, -1000}) {
        Rc4State state = Keyed(FromText("k"));
        Keystream(state, 5);  // move away from the start
        const Rc4State before = state;
        std::uint8_t data[4] = {1, 2, 3, 4};
        Rc4Process(state, data, length);
        EXPECT_TRUE(SameState(state, before)) << length;
        EXPECT_EQ(data[0], 1);
        EXPECT_EQ(data[3], 4);
    }
}

}  // namespace

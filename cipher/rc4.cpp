#include "cipher/rc4.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <utility>

namespace {

// What an empty or negative-length key stands for.
constexpr std::uint8_t kZeroKey[1] = {0};

// Keystream bytes made per unrolled block; Rc4Process lines the blocks up
// with multiples of it so that `i` never wraps inside one. Even, so that the
// steps pair up (see Rc4Process).
constexpr std::size_t kBlock = 32;

// One plain step of the generator on the state's own indices; used for the
// few bytes before and after the unrolled blocks.
std::uint8_t NextKeystreamByte(std::int32_t* perm, std::uint32_t& i, std::uint32_t& j)
{
    i = (i + 1) & 0xFFu;
    const std::uint32_t a = static_cast<std::uint32_t>(perm[i]);
    j = (j + a) & 0xFFu;
    const std::uint32_t b = static_cast<std::uint32_t>(perm[j]);
    perm[i] = static_cast<std::int32_t>(b);
    perm[j] = static_cast<std::int32_t>(a);
    return static_cast<std::uint8_t>(perm[(a + b) & 0xFFu]);
}

// Adds y to the low byte of x and leaves the other bits alone. On a
// little-endian machine the memcpy lets gcc emit one byte-register add
// instead of an add and a zero-extension.
void AddToLowByte(std::size_t& x, std::size_t y)
{
    const auto low = static_cast<std::uint8_t>(x + y);
    if constexpr (std::endian::native == std::endian::little)
        std::memcpy(&x, &low, 1);
    else
        x = (x & ~std::size_t{0xFF}) | low;
}

// Calls step(0) ... step(kBlock - 1) as straight-line code, which gcc does
// not do for a counted loop at -O2.
template <typename Step>
void Unrolled(Step&& step)
{
    [&]<std::size_t... M>(std::index_sequence<M...>) {
        (step(M), ...);
    }(std::make_index_sequence<kBlock>{});
}

} // namespace

void Rc4Init(Rc4State& state, const std::uint8_t* key, std::int32_t length)
{
    if (length <= 0) {
        key = kZeroKey;
        length = 1;
    }
    state.i = 0;
    state.j = 0;
    for (std::int32_t n = 0; n < 256; ++n)
        state.perm[n] = n;

    std::uint32_t s = 0;
    std::int32_t p = 0;
    for (std::int32_t n = 0; n < 256; ++n) {
        const std::int32_t t = state.perm[n];
        s = (s + static_cast<std::uint32_t>(t) + key[p]) & 0xFFu;
        state.perm[n] = state.perm[s];
        state.perm[s] = t;
        if (++p == length)
            p = 0;
    }
}

void Rc4Process(Rc4State& state, std::uint8_t* data, std::int32_t length)
{
    if (length <= 0)
        return;
    std::int32_t* const perm = state.perm;
    std::uint32_t i = static_cast<std::uint32_t>(state.i);
    std::uint32_t j = static_cast<std::uint32_t>(state.j);
    std::uint8_t* p = data;
    std::uint8_t* const end = data + length;

    // Single steps until the next `i` is a multiple of kBlock.
    while (p != end && ((i + 1) % kBlock) != 0)
        *p++ ^= NextKeystreamByte(perm, i, j);

    // Whole blocks. `next` is the `i` of the coming step; each run goes up to
    // where `i` wraps, so perm[next + n] needs no masking and its address is
    // a constant offset from `row`.
    std::size_t left = static_cast<std::size_t>(end - p) / kBlock * kBlock;
    std::size_t next = (i + 1) & 0xFFu;
    // A full-width index below 256 whose low byte alone changes (see
    // AddToLowByte), so it needs neither a mask nor an extension per byte.
    std::size_t jj = j & 0xFFu;
    while (left != 0) {
        const std::size_t run = std::min(left, 256 - next);
        std::int32_t* const row = perm + next;
        for (std::size_t n = 0; n != run; n += kBlock) {
            std::size_t a = static_cast<std::uint32_t>(row[n]);
            Unrolled([&](std::size_t m) {
                AddToLowByte(jj, a);
                // Read through `state`, write through `perm`: with one shared
                // address gcc spends an extra lea per byte on it.
                const std::size_t b = static_cast<std::uint32_t>(state.perm[jj]);
                // The chain through `j` is the critical path, and a perm[i]
                // read right after the store to perm[j] waits for that store.
                // Every other step therefore reads the next perm[i] before
                // its swap; the swap changes that entry only when j is the
                // next i, and then b, read from the same entry, equals the
                // early value, so on equal values the entry is read again.
                // The steps in between read it after the swap: one compare
                // and branch per two bytes, with no loss of speed measured.
                const bool early = m % 2 == 0;
                const bool last = m + 1 == kBlock;
                std::size_t following = early ? static_cast<std::uint32_t>(row[n + m + 1]) : 0;
                perm[jj] = static_cast<std::int32_t>(a);
                row[n + m] = static_cast<std::int32_t>(b);
                // One byte XOR straight into the data: building a 64-bit
                // word costs two more instructions per byte in portable code.
                p[n + m] ^= static_cast<std::uint8_t>(perm[static_cast<std::uint8_t>(a + b)]);
                if ((!early && !last) || (early && b == following))
                    following = static_cast<std::uint32_t>(row[n + m + 1]);
                a = following;
            });
        }
        p += run;
        left -= run;
        next = (next + run) & 0xFFu;
    }
    i = static_cast<std::uint32_t>(next - 1) & 0xFFu;
    j = static_cast<std::uint32_t>(jj);

    // The last few bytes.
    while (p != end)
        *p++ ^= NextKeystreamByte(perm, i, j);

    state.i = static_cast<std::int32_t>(i);
    state.j = static_cast<std::int32_t>(j);
}

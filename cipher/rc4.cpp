#include "cipher/rc4.h"

void Rc4Init(Rc4State& state, const std::uint8_t* key, std::int32_t length)
{
    state.i = 0;
    state.j = 0;
    for (std::int32_t n = 0; n < 256; ++n)
        state.perm[n] = n;

    std::uint32_t s = 0;
    std::int32_t p = 0;
    for (std::int32_t n = 0; n < 256; ++n) {
        const std::int32_t t = state.perm[n];
        const std::uint32_t k = length > 0 ? key[p] : 0u;
        s = (s + static_cast<std::uint32_t>(t) + k) & 0xFFu;
        state.perm[n] = state.perm[s];
        state.perm[s] = t;
        if (++p >= length)
            p = 0;
    }
}

void Rc4Process(Rc4State& state, std::uint8_t* data, std::int32_t length)
{
    if (length <= 0)
        return;
    std::uint32_t i = static_cast<std::uint32_t>(state.i);
    std::uint32_t j = static_cast<std::uint32_t>(state.j);
    std::int32_t* const perm = state.perm;
    for (std::int32_t n = 0; n < length; ++n) {
        i = (i + 1) & 0xFFu;
        const std::uint32_t a = static_cast<std::uint32_t>(perm[i]);
        j = (j + a) & 0xFFu;
        const std::uint32_t b = static_cast<std::uint32_t>(perm[j]);
        perm[i] = static_cast<std::int32_t>(b);
        perm[j] = static_cast<std::int32_t>(a);
        data[n] ^= static_cast<std::uint8_t>(perm[(a + b) & 0xFFu]);
    }
    state.i = static_cast<std::int32_t>(i);
    state.j = static_cast<std::int32_t>(j);
}

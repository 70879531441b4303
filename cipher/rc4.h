// RC4 stream cipher on a caller-owned state.
//
// Rc4Init keys a state; Rc4Process combines data in place with the next
// keystream bytes. Encryption and decryption are the same call. Neither
// function allocates, keeps static state or checks its arguments.
#pragma once

#include <cstdint>

struct Rc4State {
    std::int32_t i;
    std::int32_t j;
    std::int32_t perm[256];
};

// Keys `state` from `length` key bytes. A length of 0 (or less) keys as the
// one-byte key {0}; keys longer than 256 bytes contribute their first 256.
void Rc4Init(Rc4State& state, const std::uint8_t* key, std::int32_t length);

// XORs `length` bytes of `data` with the state's next keystream bytes and
// advances the state. A length of 0 or less does nothing.
void Rc4Process(Rc4State& state, std::uint8_t* data, std::int32_t length);

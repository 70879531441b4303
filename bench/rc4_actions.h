// One encryption as the program performs it when the user presses the
// button: key the cipher, transform the text, spell the result in hex.
// Both versions do the same work around the cipher (copy the text into a
// working buffer, encode the result), so they differ only in whose RC4 runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// `work` is resized to `length` and left holding the transformed bytes.
std::string CipherletRc4Action(const std::uint8_t* key, std::int32_t keyLength, const std::uint8_t* text,
                               std::int32_t length, std::vector<std::uint8_t>& work);

// The same with OpenSSL's RC4_set_key and RC4.
std::string OpenSslRc4Action(const std::uint8_t* key, std::int32_t keyLength, const std::uint8_t* text,
                             std::int32_t length, std::vector<std::uint8_t>& work);

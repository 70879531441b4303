// The byte-level core of the cipher form's two actions: text bytes and a
// key in, hexadecimal ciphertext out, and back. The form's buttons and the
// command line (`cipherlet encrypt|decrypt`) both call these, so a
// ciphertext made by one always decrypts in the other.
//
// Each call works on a zeroed 512-byte message buffer and a freshly keyed
// RC4 state of its own and keeps nothing afterwards.
#pragma once

#include "platform/text/ansi_string.h"

#include <cstddef>

namespace rc4main {

// The most bytes one action transforms.
inline constexpr std::size_t kMessageBufferSize = 512;

// The most key bytes RC4's key schedule reads; later ones change nothing.
inline constexpr std::size_t kKeyBytesUsed = 256;

// Encrypts the plaintext's bytes with the key's bytes (an empty key keys as
// the one-byte key 0) and returns two upper-case hex digits per byte.
// Throws Exception when the plaintext is longer than the message buffer:
// a long text is refused rather than cut.
AnsiString EncryptToHex(const AnsiString& plaintext, const AnsiString& key);

// Decrypts ciphertext bytes (as HexStrToBin yields them) with the key and
// returns all of the transformed bytes, zero bytes included. Throws
// Exception when there are more bytes than the message buffer holds.
AnsiString DecryptBytes(const AnsiString& ciphertext, const AnsiString& key);

// The text the form shows for decrypted bytes: the bytes up to, not
// including, the first zero byte.
AnsiString TextBeforeFirstZero(const AnsiString& bytes);

// What the decrypt button writes: TextBeforeFirstZero(DecryptBytes(...)).
AnsiString DecryptToText(const AnsiString& ciphertext, const AnsiString& key);

// What the decrypt button reads from the ciphertext field's text: the
// bytes of its leading hex pairs (at most 512, so 1024 digits; the rest of
// the field is ignored), decrypted with the key, zero bytes included.
AnsiString DecryptHexField(const AnsiString& hexField, const AnsiString& key);

}  // namespace rc4main

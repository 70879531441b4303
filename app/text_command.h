// Runs what the command line asks for other than the window: help, the
// version, and encrypt/decrypt on UTF-8 text with the window's own actions
// (forms/rc4main/cipher_actions.h). Needs no display and opens no font.
#pragma once

#include "app/byte_source.h"
#include "app/command_line.h"

#include <iosfwd>

namespace app {

// Exit statuses.
inline constexpr int kExitDone = 0;
inline constexpr int kExitRefused = 1;  // input refused, a file unreadable, no display
inline constexpr int kExitUsage = 2;

// Runs `command` (any kind but OpenWindow) and returns the exit status.
// Results go to `out`, messages to `err`; a refused input writes nothing
// to `out`. `in` is read only when the command has no TEXT or HEX, and a
// key file only when it is named; either that cannot be read (a directory,
// a closed descriptor, a read error) is refused with a message naming it.
// No more is read than can be used and one byte beyond, so an endless
// input is refused as too long instead of filling memory.
//
// Text in and out is UTF-8, converted to and from the window's code page
// 936 bytes as the window converts typed and shown text. A text or key
// that is not UTF-8 or holds a zero byte or a line break (the window's
// fields are single-line) is refused; one trailing line break of standard
// input or a key file is dropped first. encrypt refuses a text over 512
// bytes in code page 936, and both refuse a key over 256 (RC4 reads no
// more). decrypt prints what the window would show: it reads at most the
// first 1024 hexadecimal digits, as the window does, warning on `err` when
// there are more or when reading stopped early, and warns when the
// decrypted bytes are not text as Cipherlet encrypts it (a wrong key or a
// damaged ciphertext): the text then ends at a zero byte, or shows U+FFFD
// for bytes that do not decode, as the window does.
int RunTextCommand(const Command& command, ByteSource& in, std::ostream& out, std::ostream& err);

}  // namespace app

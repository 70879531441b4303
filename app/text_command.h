// Runs what the command line asks for other than the window: help, the
// version, and encrypt/decrypt on UTF-8 text with the window's own actions
// (forms/rc4main/cipher_actions.h). Needs no display and opens no font.
#pragma once

#include "app/command_line.h"

#include <iosfwd>

namespace app {

// Exit statuses.
inline constexpr int kExitDone = 0;
inline constexpr int kExitRefused = 1;  // input refused, a file unreadable, no display
inline constexpr int kExitUsage = 2;

// Runs `command` (any kind but OpenWindow) and returns the exit status.
// Results go to `out`, messages to `err`; a refused input writes nothing
// to `out`. `in` is read only when the command has no TEXT or HEX.
//
// Text in and out is UTF-8, converted to and from the window's code page
// 936 bytes as the window converts typed and shown text. encrypt refuses
// text that is not UTF-8, holds a zero byte (no field can) or is over 512
// bytes in code page 936. decrypt prints what the window would show, and
// warns on `err` when those bytes are not text as Cipherlet encrypts it
// (a wrong key or a damaged ciphertext): the text then ends at a zero
// byte, or shows U+FFFD for bytes that do not decode, as the window does.
int RunTextCommand(const Command& command, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace app

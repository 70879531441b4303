// What a pipe or a file on standard input holds, as the command line's
// UTF-8. Programs on Windows write text to a pipe in a code page: cmd.exe's
// `echo` in the console's, PowerShell 5.1 in its $OutputEncoding, older
// programs in the system's ANSI code page. Text that is UTF-8 stays as it
// is; other bytes are read in the code page the writer most likely used.
#pragma once

#include <string>
#include <string_view>

namespace app::windows {

// The code page other text on standard input is read in: the console's
// input code page when the process has a console, else the system's ANSI
// code page.
unsigned StandardInputCodePage();

// `bytes` as UTF-8: a leading UTF-8 byte-order mark dropped; bytes that
// are UTF-8 kept as they are (with `complete` false the input goes on, so
// a character cut at the end still counts); other bytes read as text in
// `codePage`. Bytes that are text in neither stay as they are, for the
// command line to refuse as it refuses them on Linux.
std::string InputAsUtf8(std::string_view bytes, bool complete, unsigned codePage);

}  // namespace app::windows

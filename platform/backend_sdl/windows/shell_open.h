// Opening a web address on Windows: ShellExecuteW with the "open" verb,
// which hands it to the user's browser (or, under Wine, to the host's
// xdg-open). The UTF-8 address is passed as UTF-16, whole.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

// The UTF-16 form of a UTF-8 text; nullopt when it is not valid UTF-8.
std::optional<std::wstring> WideFromUtf8(const std::string& utf8);

// False when the address is not valid UTF-8 or the shell reports failure.
// `owner` (may be null) owns the shell's own windows about it, such as its
// error box where no browser is set up; `showCommand` is SW_*.
bool ShellOpen(const std::string& address, HWND owner, int showCommand);

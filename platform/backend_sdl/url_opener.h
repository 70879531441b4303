// Hands web addresses to the desktop's handler (the user's browser):
// xdg-open on Linux (linux/xdg_url_opener.h), the shell on Windows
// (windows/shell_open.h).
#pragma once

#include <string>

struct SDL_Window;

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Hands `address` over without waiting for the handler; false when it
    // could not be handed over. The address is never interpreted by a shell.
    // `owner` (null for none) owns what the desktop shows about it (the
    // shell's error box where no browser is set up); `showCommand` is SW_*.
    virtual bool Open(const std::string& address, SDL_Window* owner, int showCommand) = 0;
};

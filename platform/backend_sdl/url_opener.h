// Hands web addresses to the desktop's handler (the user's browser):
// xdg-open on Linux (linux/xdg_url_opener.h), the shell on Windows
// (windows/shell_open.h).
#pragma once

#include <string>

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Hands `address` over without waiting for the handler; false when it
    // could not be handed over. The address is never interpreted by a shell.
    virtual bool Open(const std::string& address) = 0;
};

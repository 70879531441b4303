// Opens web addresses with the desktop's handler: `xdg-open <address>`,
// started directly (no shell, so the address is never interpreted) and not
// waited for. Finished children are collected later without blocking.
#pragma once

#include "platform/backend_sdl/url_opener.h"

#include <string>
#include <sys/types.h>
#include <vector>

class XdgUrlOpener final : public UrlOpener {
public:
    // False when xdg-open could not be started. xdg-open has no owner
    // window and shows no window of its own.
    bool Open(const std::string& address, SDL_Window* owner, int showCommand) override;
    // Collects children that have exited; never waits.
    void ReapFinished();
    bool HasChildren() const { return !children_.empty(); }

private:
    std::vector<pid_t> children_;
};

// What the Linux services need of the event loop: the X11 clipboard's
// connection watched and its deadlines kept (when SDL runs on X11), the
// address opener's children collected, and the input method's D-Bus
// sockets watched while text input is on (input_method_bus.h).
#pragma once

#include "platform/backend_sdl/event_loop_hooks.h"
#include "platform/backend_sdl/linux/xdg_url_opener.h"
#include "platform/backend_sdl/x11/x11_clipboard.h"

class LinuxEventLoopHooks final : public EventLoopHooks {
public:
    // `x11` is null where SDL runs without X.
    LinuxEventLoopHooks(X11Clipboard* x11, XdgUrlOpener& urls) : x11_(x11), urls_(urls) {}

    void WatchWith(SdlEventWait& wait) override;
    std::optional<std::chrono::steady_clock::time_point> Deadline() override;
    void AfterEvents() override;

private:
    X11Clipboard* x11_;
    XdgUrlOpener& urls_;
};

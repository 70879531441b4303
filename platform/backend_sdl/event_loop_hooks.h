// What the system's services beside SDL need of the event loop: inputs of
// their own to wait on, a time to wake at, and a turn after each batch of
// events. This base needs none (Windows: SDL's wait sees every window
// message, the shell leaves nothing to collect); Linux's is
// linux/linux_event_loop_hooks.h.
#pragma once

#include "platform/backend_sdl/sdl_event_wait.h"

#include <chrono>
#include <optional>

class EventLoopHooks {
public:
    virtual ~EventLoopHooks() = default;

    // Gives the event loop's wait the inputs it must watch besides SDL's
    // (on X11 the clipboard's connection); called once.
    virtual void WatchWith(SdlEventWait& /*wait*/) {}
    // When the loop must turn again even if no input arrives (a clipboard
    // transfer's deadline); nullopt for no such time.
    virtual std::optional<std::chrono::steady_clock::time_point> Deadline() { return std::nullopt; }
    // After each turn of the loop: collects what finished meanwhile (helper
    // processes, clipboard transfers past their deadline), never waits.
    virtual void AfterEvents() {}
};

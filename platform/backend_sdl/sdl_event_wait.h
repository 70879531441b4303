// How the event loop waits for SDL events and is woken. Filled per system
// (native_services.h): x11/x11_event_wait.cpp, windows/windows_event_wait.cpp.
//
// On Linux, without SDL_WaitEventTimeout on X11:
// SDL 2.26 wakes its own blocking wait by sending a client message to one of
// the application's windows over a second X connection. When that window is
// destroyed right after the wait returns (closing a form), the server may
// handle the message after the destruction; Xlib's default error handler
// then ends the process with BadWindow. So on X11 this waits on the X
// connection itself (poll), after SDL has taken in everything already
// received; Wake() writes to an eventfd the same poll watches, and the poll
// also watches one more input of the backend's own (Watch). Other video
// drivers use SDL_WaitEventTimeout.
//
// On Windows SDL's wait sees every window message: SDL_WaitEventTimeout,
// and Wake() pushes an event of the wait's own, which Next() swallows.
#pragma once

#include <SDL.h>

#include <chrono>
#include <functional>
#include <optional>

class SdlEventWait {
public:
    // Throws Exception when the wake-up (Linux: an eventfd) cannot be made.
    SdlEventWait();
    ~SdlEventWait();
    SdlEventWait(const SdlEventWait&) = delete;
    SdlEventWait& operator=(const SdlEventWait&) = delete;

    // Takes the next event, waiting at most until the deadline (forever
    // without one); false when none came or Wake() was called. `anyWindow`
    // (may be null) tells which X connection to watch.
    bool Next(SDL_Event& event, std::optional<std::chrono::steady_clock::time_point> deadline,
              SDL_Window* anyWindow);
    // Ends a wait; callable from any thread.
    void Wake();
    // One more input to wait on with the X connection: its socket, and what
    // takes in what arrived there without blocking, called on every Next().
    void Watch(int fd, std::function<void()> handle);

private:
    // Milliseconds to the deadline, rounded up (so a wait does not end just
    // before it and spin), -1 for none.
    static int TimeoutMs(std::optional<std::chrono::steady_clock::time_point> deadline);

    // Linux: the eventfd; Windows: the SDL event type of the wake-up.
    int wakeFd_ = -1;
    int watchedFd_ = -1;
    std::function<void()> handleWatched_;
};

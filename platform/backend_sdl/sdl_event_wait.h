// Waiting for SDL events without SDL_WaitEventTimeout on X11 and Wayland.
//
// SDL 2.26 wakes its own blocking wait by sending something to itself
// through the display whenever an event is queued during the wait. On X11
// that is a client message to one of the application's windows over a
// second X connection: when that window is destroyed right after the wait
// returns (closing a form), the server may handle the message after the
// destruction, and Xlib's default error handler then ends the process with
// BadWindow. On Wayland it is a wl_display_sync whose callback SDL never
// destroys (about 80 bytes lost inside libwayland-client at every input),
// and once the compositor is gone SDL's wait turns into a loop that polls
// the hung-up socket and sleeps 1 ms, forever.
//
// So on both this waits on the display connection itself (poll), after SDL
// has taken in everything already received; Wake() writes to an eventfd the
// same poll watches, and the poll also watches one more input of the
// backend's own (Watch). A Wayland connection found broken ends the program
// (sdl_display_lost.h). On Wayland, SDL makes a held key's repeats itself
// when it takes in events, so while a key is held the poll wakes every
// kKeyRepeatTickMs to let it. Other video drivers use SDL_WaitEventTimeout.
#pragma once

#include "platform/backend_sdl/wayland/wayland_connection.h"

#include <SDL.h>

#include <chrono>
#include <functional>
#include <optional>

class SdlEventWait {
public:
    // Throws Exception when the eventfd cannot be made.
    SdlEventWait();
    ~SdlEventWait();
    SdlEventWait(const SdlEventWait&) = delete;
    SdlEventWait& operator=(const SdlEventWait&) = delete;

    // Takes the next event, waiting at most until the deadline (forever
    // without one); false when none came or Wake() was called. `anyWindow`
    // (may be null) tells which display connection to watch; the first one
    // seen is kept, as SDL keeps it open until its video subsystem stops.
    bool Next(SDL_Event& event, std::optional<std::chrono::steady_clock::time_point> deadline,
              SDL_Window* anyWindow);
    // Ends a wait; callable from any thread.
    void Wake();
    // One more input to wait on with the display connection: its socket, and what
    // takes in what arrived there without blocking, called on every Next().
    void Watch(int fd, std::function<void()> handle);

    // How often a wait on Wayland wakes while a key is held, so that SDL
    // makes the key's repeats on time.
    static constexpr int kKeyRepeatTickMs = 10;

private:
    // Finds the display connection behind `anyWindow` when none is known yet.
    void LearnDisplay(SDL_Window* anyWindow);
    // The poll's timeout for a wait of `timeoutMs` (-1: forever).
    int PollTimeout(int timeoutMs) const;

    int wakeFd_ = -1;
    int displayFd_ = -1;  // the X11 or Wayland connection's socket, once known
    std::optional<WaylandConnection> wayland_;
    int watchedFd_ = -1;
    std::function<void()> handleWatched_;
};

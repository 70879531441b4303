// How the event loop waits for SDL events and is woken. Filled per system
// (native_services.h): linux/linux_event_wait.cpp, windows/windows_event_wait.cpp.
//
// On Linux, without SDL_WaitEventTimeout on X11 and Wayland: SDL 2.26 wakes
// its own blocking wait by sending something to itself through the display
// whenever an event is queued during the wait. On X11 that is a client
// message to one of the application's windows over a second X connection:
// when that window is destroyed right after the wait returns (closing a
// form), the server may handle the message after the destruction, and
// Xlib's default error handler then ends the process with BadWindow. On
// Wayland it is a wl_display_sync whose callback SDL never destroys (80
// bytes lost inside libwayland-client at every input), and once the
// compositor is gone SDL's wait turns into a loop that polls the hung-up
// socket and sleeps 1 ms, forever. So on both this waits on the display
// connection itself (poll), after SDL has taken in everything already
// received; Wake() writes to an eventfd the same poll watches, and the poll
// also watches one more input of the backend's own (Watch), the
// descriptors of a WaitSource (SetSource) and, while text input is on, the
// sockets SDL reads the input method from (WatchInputMethod;
// linux/input_method_bus.h), so that a commit or a composition the input
// method sends by itself is taken in at once. A socket that stays readable
// after SDL was pumped is one SDL does not read, and is no longer watched,
// so it cannot keep the wait awake. A Wayland connection found broken
// ends the program (wayland/wayland_display_lost.h). On Wayland SDL makes a
// held key's repeats itself when it takes in events, so while a key is held
// the poll wakes every kKeyRepeatTickMs to let it. Other video drivers use
// SDL_WaitEventTimeout.
//
// On Windows SDL's wait sees every window message: SDL_WaitEventTimeout,
// and Wake() pushes an event of the wait's own, which Next() swallows.
#pragma once

#include "platform/backend_sdl/wayland/wayland_connection.h"
#include "platform/backend/backend.h"

#include <SDL.h>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

struct pollfd;

class SdlEventWait {
public:
    // Throws Exception when the wake-up (Linux: an eventfd) cannot be made.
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
    // `handle` returns true when it stopped with work left that it has
    // already read (its turn ran out): the wait must not sleep then, since
    // the socket shows nothing of it.
    void Watch(int fd, std::function<bool()> handle);
    // Linux: how to find the input method's sockets; asked each time text
    // input comes on. With `read`, the program reads them itself: they are
    // asked for on every wait while text input is on, and `read` runs
    // whenever one of them shows something.
    void WatchInputMethod(std::function<std::vector<int>()> find, std::function<void()> read = {});
    // The input-method sockets watched now.
    const std::vector<int>& InputMethodSockets() const { return imFds_; }
    // Another main loop to run beside this one (observed; null for none);
    // false where this wait cannot watch its descriptors.
    bool SetSource(WaitSource* source);

    // How often a wait on Wayland wakes while a key is held, so that SDL
    // makes the key's repeats on time.
    static constexpr int kKeyRepeatTickMs = 10;

private:
    // Linux: finds the display connection behind `anyWindow` when none is
    // known yet.
    void LearnDisplay(SDL_Window* anyWindow);
    // Linux: the poll's timeout for a wait of `timeoutMs` (-1: forever).
    int PollTimeout(int timeoutMs) const;
    // Linux: finds the input method's sockets when text input has come on,
    // and forgets them when it went off.
    void UpdateInputMethodSockets();
    // Linux, after a pump: drops sockets that were readable and still hold
    // what they held before it.
    void DropUnreadSockets(const std::vector<int>& readable, const std::vector<int>& unreadBefore);

    // Milliseconds to the deadline, rounded up (so a wait does not end just
    // before it and spin), -1 for none.
    static int TimeoutMs(std::optional<std::chrono::steady_clock::time_point> deadline);
    // Linux: one poll of `fds` and the source's descriptors, until the
    // deadline (which the source may bring forward) or, without `wait`, not
    // at all; the source is prepared before and dispatched after.
    void PollWithSource(std::vector<pollfd>& fds, std::optional<std::chrono::steady_clock::time_point> deadline,
                        bool wait);

    // Linux: the eventfd; Windows: the SDL event type of the wake-up.
    int wakeFd_ = -1;
    int watchedFd_ = -1;
    // Linux: the X11 or Wayland connection's socket once known, and the
    // Wayland connection itself.
    int displayFd_ = -1;
    std::optional<WaylandConnection> wayland_;
    std::function<bool()> handleWatched_;
    std::function<std::vector<int>()> findInputMethod_;
    std::function<void()> readInputMethod_;
    bool textInputWasOn_ = false;
    std::vector<int> imFds_;
    WaitSource* source_ = nullptr;
    std::vector<WaitSource::Watch> sourceWatches_;
};

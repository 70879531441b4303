// Waiting for SDL events without SDL_WaitEventTimeout on X11.
//
// SDL 2.26 wakes its own blocking wait by sending a client message to one of
// the application's windows over a second X connection. When that window is
// destroyed right after the wait returns (closing a form), the server may
// handle the message after the destruction; Xlib's default error handler
// then ends the process with BadWindow. So on X11 this waits on the X
// connection itself (poll), after SDL has taken in everything already
// received; Wake() writes to an eventfd the same poll watches, and the poll
// also watches one more input of the backend's own (Watch) and, while text
// input is on, the sockets SDL reads the input method from
// (WatchInputMethod; x11/x11_input_method_bus.h), so that a commit or a
// composition the input method sends by itself is taken in at once. A
// socket that stays readable after SDL was pumped is one SDL does not
// read, and is no longer watched, so it cannot keep the wait from
// sleeping. Other video drivers use SDL_WaitEventTimeout.
#pragma once

#include <SDL.h>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

class SdlEventWait {
public:
    // Throws Exception when the eventfd cannot be made.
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
    // How to find the input method's sockets; asked each time text input
    // comes on.
    void WatchInputMethod(std::function<std::vector<int>()> find);
    // The input-method sockets watched now.
    const std::vector<int>& InputMethodSockets() const { return imFds_; }

private:
    // Finds the input method's sockets when text input has come on, and
    // forgets them when it went off.
    void UpdateInputMethodSockets();
    // After a pump: drops sockets that were readable and still hold what
    // they held before it.
    void DropUnreadSockets(const std::vector<int>& readable, const std::vector<int>& unreadBefore);

    int wakeFd_ = -1;
    int watchedFd_ = -1;
    std::function<void()> handleWatched_;
    std::function<std::vector<int>()> findInputMethod_;
    bool textInputWasOn_ = false;
    std::vector<int> imFds_;
};

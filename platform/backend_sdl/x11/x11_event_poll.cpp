#include "platform/backend_sdl/x11/x11_event_poll.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <poll.h>

bool X11NextEventBefore(Display* display, XEvent& event, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        // Flushes what was asked, then takes in whatever the socket holds
        // without blocking.
        if (XPending(display) > 0) {
            XNextEvent(display, &event);
            return true;
        }
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero())
            return false;
        // Rounded up, so the wait does not end just before the deadline and spin.
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(std::min<std::int64_t>(ms, INT_MAX))) < 0 && errno != EINTR)
            return false;
    }
}

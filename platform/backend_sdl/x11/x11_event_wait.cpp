#include "platform/backend_sdl/sdl_event_wait.h"

#include "platform/text/exception.h"

#include <SDL_syswm.h>

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

// The X connection's socket, or -1 when SDL does not run on X11.
int XConnectionFd(SDL_Window* window)
{
    if (!window)
        return -1;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return -1;
    return ConnectionNumber(info.info.x11.display);
}

} // namespace

SdlEventWait::SdlEventWait() : wakeFd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
    if (wakeFd_ < 0)
        throw Exception("Cannot create the event loop's wake-up descriptor");
}

SdlEventWait::~SdlEventWait()
{
    close(wakeFd_);
}

void SdlEventWait::Wake()
{
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = write(wakeFd_, &one, sizeof one);
}

void SdlEventWait::Watch(int fd, std::function<void()> handle)
{
    watchedFd_ = fd;
    handleWatched_ = std::move(handle);
}

bool SdlEventWait::Next(SDL_Event& event, std::optional<std::chrono::steady_clock::time_point> deadline,
                        SDL_Window* anyWindow)
{
    // Every turn, busy or not, so the watched input is never kept waiting
    // by a stream of SDL events; and before sleeping, so nothing of it is
    // left in a queue the poll cannot see.
    if (handleWatched_)
        handleWatched_();
    // Pumps: everything Xlib has read or can read now becomes SDL events,
    // so an empty queue here means the X socket has nothing unread.
    if (SDL_PollEvent(&event) == 1)
        return true;
    const int timeout = TimeoutMs(deadline);
    if (timeout == 0)
        return false;
    const int xfd = XConnectionFd(anyWindow);
    if (xfd < 0)
        return SDL_WaitEventTimeout(&event, timeout) == 1;
    // poll() skips a negative descriptor: nothing watched.
    pollfd fds[3] = {{xfd, POLLIN, 0}, {wakeFd_, POLLIN, 0}, {watchedFd_, POLLIN, 0}};
    while (poll(fds, 3, timeout) < 0 && errno == EINTR) {
    }
    if (fds[1].revents & POLLIN) {
        std::uint64_t count = 0;
        [[maybe_unused]] const auto got = read(wakeFd_, &count, sizeof count);
    }
    if (fds[2].revents != 0 && handleWatched_)
        handleWatched_();
    return SDL_PollEvent(&event) == 1;
}

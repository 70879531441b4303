#include "platform/backend_sdl/sdl_event_wait.h"

#include "platform/backend_sdl/wayland/wayland_display_lost.h"
#include "platform/text/exception.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string_view>
#include <vector>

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

bool AnyKeyHeld()
{
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    return std::any_of(keys, keys + count, [](Uint8 down) { return down != 0; });
}

// Bytes waiting to be read on a socket.
int UnreadBytes(int fd)
{
    int count = 0;
    return ioctl(fd, FIONREAD, &count) == 0 ? count : 0;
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

void SdlEventWait::Watch(int fd, std::function<bool()> handle)
{
    watchedFd_ = fd;
    handleWatched_ = std::move(handle);
}

void SdlEventWait::WatchInputMethod(std::function<std::vector<int>()> find, std::function<void()> read)
{
    findInputMethod_ = std::move(find);
    readInputMethod_ = std::move(read);
}

void SdlEventWait::UpdateInputMethodSockets()
{
    const bool on = findInputMethod_ && SDL_IsTextInputActive() == SDL_TRUE;
    // The program's own connection changes as the input method comes and
    // goes; SDL's are found once.
    if (on && (!textInputWasOn_ || readInputMethod_))
        imFds_ = findInputMethod_();
    else if (!on)
        imFds_.clear();
    textInputWasOn_ = on;
}

void SdlEventWait::DropUnreadSockets(const std::vector<int>& readable, const std::vector<int>& unreadBefore)
{
    for (std::size_t i = 0; i < readable.size(); ++i) {
        const int unread = UnreadBytes(readable[i]);
        if (unread > 0 && unread >= unreadBefore[i])
            std::erase(imFds_, readable[i]);
    }
}

void SdlEventWait::LearnDisplay(SDL_Window* anyWindow)
{
    if (displayFd_ >= 0 || !anyWindow)
        return;
    displayFd_ = XConnectionFd(anyWindow);
    if (displayFd_ >= 0)
        return;
    wayland_ = WaylandConnection::Of(anyWindow);
    if (wayland_)
        displayFd_ = wayland_->Fd();
}

int SdlEventWait::PollTimeout(int timeoutMs) const
{
    if (!wayland_ || !AnyKeyHeld())
        return timeoutMs;
    return timeoutMs < 0 ? kKeyRepeatTickMs : std::min(timeoutMs, kKeyRepeatTickMs);
}

bool SdlEventWait::SetSource(WaitSource* source)
{
    // The source's descriptors are polled with the display connection's,
    // which only the X11 and Wayland waits have; other drivers wait in SDL.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver ? driver : "";
    if (source && name != "x11" && name != "wayland")
        return false;
    source_ = source;
    return true;
}

void SdlEventWait::PollWithSource(std::vector<pollfd>& fds,
                                  std::optional<std::chrono::steady_clock::time_point> deadline, bool wait)
{
    const std::size_t fixed = fds.size();
    sourceWatches_.clear();
    if (source_)
        source_->Prepare(sourceWatches_, deadline);
    for (const WaitSource::Watch& w : sourceWatches_)
        fds.push_back({w.fd, w.events, 0});
    // The source may have brought the deadline forward.
    const int timeout = wait ? PollTimeout(TimeoutMs(deadline)) : 0;
    while (poll(fds.data(), fds.size(), timeout) < 0 && errno == EINTR) {
    }
    for (std::size_t i = 0; i < sourceWatches_.size(); ++i)
        sourceWatches_[i].revents = fds[fixed + i].revents;
    if (source_)
        source_->Dispatch(sourceWatches_);
}

bool SdlEventWait::Next(SDL_Event& event, std::optional<std::chrono::steady_clock::time_point> deadline,
                        SDL_Window* anyWindow)
{
    // Every turn, busy or not, so the watched input is never kept waiting
    // by a stream of SDL events; and before sleeping, so nothing of it is
    // left in a queue the poll cannot see.
    const bool watchedBehind = handleWatched_ && handleWatched_();
    // The source gets its turn too, without waiting.
    if (source_) {
        std::vector<pollfd> none;
        PollWithSource(none, std::nullopt, false);
    }
    // Pumps: everything the display connection has read or can read now
    // becomes SDL events, so an empty queue here means its socket has
    // nothing unread. A broken Wayland connection shows here: SDL reports
    // it only with one SDL_QUIT, which the forms do not take.
    if (SDL_PollEvent(&event) == 1)
        return true;
    LearnDisplay(anyWindow);
    if (wayland_)
        if (const auto reason = wayland_->Lost())
            EndForLostWaylandDisplay(*reason);
    const int timeout = TimeoutMs(deadline);
    if (timeout == 0 || watchedBehind)
        return false;
    if (displayFd_ < 0)
        return SDL_WaitEventTimeout(&event, timeout) == 1;
    UpdateInputMethodSockets();
    // poll() skips a negative descriptor: nothing watched.
    std::vector<pollfd> fds = {{displayFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}, {watchedFd_, POLLIN, 0}};
    const std::size_t firstInputMethod = fds.size();
    for (const int fd : imFds_)
        fds.push_back({fd, POLLIN, 0});
    const std::size_t endInputMethod = fds.size();
    PollWithSource(fds, deadline, true);
    if (fds[1].revents & POLLIN) {
        std::uint64_t count = 0;
        [[maybe_unused]] const auto got = read(wakeFd_, &count, sizeof count);
    }
    if (fds[2].revents != 0 && handleWatched_)
        handleWatched_();
    if (readInputMethod_) {
        const bool shown = std::any_of(fds.begin() + static_cast<std::ptrdiff_t>(firstInputMethod),
                                       fds.begin() + static_cast<std::ptrdiff_t>(endInputMethod),
                                       [](const pollfd& p) { return p.revents != 0; });
        if (shown)
            readInputMethod_();
        return SDL_PollEvent(&event) == 1;
    }
    std::vector<int> readable;
    std::vector<int> unreadBefore;
    for (std::size_t i = firstInputMethod; i < endInputMethod; ++i) {
        if (fds[i].revents & (POLLHUP | POLLERR | POLLNVAL)) {
            std::erase(imFds_, fds[i].fd);  // closed: SDL connects anew
        } else if (fds[i].revents & POLLIN) {
            readable.push_back(fds[i].fd);
            unreadBefore.push_back(UnreadBytes(fds[i].fd));
        }
    }
    // Pumps, which also reads the input method's sockets.
    const bool got = SDL_PollEvent(&event) == 1;
    DropUnreadSockets(readable, unreadBefore);
    return got;
}

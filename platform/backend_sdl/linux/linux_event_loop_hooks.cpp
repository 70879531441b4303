#include "platform/backend_sdl/linux/linux_event_loop_hooks.h"

#include "platform/backend_sdl/linux/input_method_bus.h"

void LinuxEventLoopHooks::WatchWith(SdlEventWait& wait)
{
    if (x11_)
        wait.Watch(x11_->ConnectionFd(), [clipboard = x11_] {
            clipboard->ProcessPending();
            // Events left in Xlib's queue, or an answer to deliver.
            const auto due = clipboard->Deadline();
            return due && *due <= std::chrono::steady_clock::now();
        });
    wait.WatchInputMethod([] { return InputMethodSockets(); });
}

std::optional<std::chrono::steady_clock::time_point> LinuxEventLoopHooks::Deadline()
{
    return x11_ ? x11_->Deadline() : std::nullopt;
}

void LinuxEventLoopHooks::AfterEvents()
{
    if (x11_ && x11_->Deadline())
        x11_->ProcessPending();  // what the wait's deadline was for
    if (urls_.HasChildren())
        urls_.ReapFinished();
}

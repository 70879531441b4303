#include "platform/backend_sdl/sdl_event_wait.h"

#include "platform/text/exception.h"

SdlEventWait::SdlEventWait()
{
    const Uint32 type = SDL_RegisterEvents(1);
    if (type == static_cast<Uint32>(-1))
        throw Exception("Cannot register the event loop's wake-up event");
    wakeFd_ = static_cast<int>(type);
}

SdlEventWait::~SdlEventWait() = default;

void SdlEventWait::Wake()
{
    SDL_Event wake{};
    wake.type = static_cast<Uint32>(wakeFd_);
    SDL_PushEvent(&wake);
}

void SdlEventWait::Watch(int fd, std::function<bool()> handle)
{
    watchedFd_ = fd;
    handleWatched_ = std::move(handle);
}

// SDL's wait here sees window messages only.
bool SdlEventWait::SetSource(WaitSource* source)
{
    return source == nullptr;
}

bool SdlEventWait::Next(SDL_Event& event, std::optional<std::chrono::steady_clock::time_point> deadline,
                        SDL_Window*)
{
    const bool watchedBehind = handleWatched_ && handleWatched_();
    const int timeout = watchedBehind ? 0 : TimeoutMs(deadline);
    const int got = timeout == 0 ? SDL_PollEvent(&event) : SDL_WaitEventTimeout(&event, timeout);
    return got == 1 && event.type != static_cast<Uint32>(wakeFd_);
}

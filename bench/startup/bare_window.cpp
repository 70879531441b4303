// bare_window: the least a program can do to put a window of Cipherlet's
// size on screen with SDL2: open one borderless window, fill its surface,
// present it once, report (first_frame_report.h). The start-up measurement
// compares Cipherlet and a GTK window against it. Exits when asked to close.
#include "bench/startup/first_frame_report.h"

#include <SDL.h>

#include <cstdio>

namespace {
// Cipherlet's window size.
constexpr int kWidth = 415;
constexpr int kHeight = 322;
}

int main()
{
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                          kHeight, SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (!window) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_ShowWindow(window);
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0xD4, 0xD0, 0xC8));
    SDL_UpdateWindowSurface(window);
    ReportFirstFrame();

    // Polls rather than SDL_WaitEvent, whose self-wake-up can end the process
    // with BadWindow once the window is gone (platform/backend_sdl/sdl_event_wait.h);
    // only start-up and memory are measured here.
    for (bool open = true; open;) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)
                open = false;
        SDL_Delay(5);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

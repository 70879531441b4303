#include "platform/backend_sdl/x11/x11_pointer.h"

// Xlib's headers define names (Font, Window...) that clash with the
// framework's, so they stay inside this file.
#include <SDL_syswm.h>

std::optional<TPoint> X11PointerPosition(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    Display* display = info.info.x11.display;
    ::Window root = 0;
    ::Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &windowX, &windowY, &mask))
        return std::nullopt;
    return TPoint{rootX, rootY};
}

#include "platform/backend_sdl/x11/x11_window_icon.h"

// Xlib's headers define names (Font, Window...) that clash with the
// framework's, so they stay inside this file.
#include <SDL_syswm.h>
#include <X11/Xatom.h>

#include <climits>

bool SetX11WindowIcons(SDL_Window* window, const std::vector<gfx::Bitmap>& images)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    // Width, height, then the pixels row by row, each picture after the
    // other; format 32 properties are passed as longs whatever their size.
    std::vector<unsigned long> data;
    for (const gfx::Bitmap& image : images) {
        if (image.IsEmpty())
            continue;
        data.push_back(static_cast<unsigned long>(image.width));
        data.push_back(static_cast<unsigned long>(image.height));
        data.insert(data.end(), image.pixels.begin(), image.pixels.end());
    }
    if (data.empty() || data.size() > INT_MAX)
        return false;
    Display* display = info.info.x11.display;
    const Atom property = XInternAtom(display, "_NET_WM_ICON", False);
    XChangeProperty(display, info.info.x11.window, property, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    XFlush(display);
    return true;
}

#include "platform/backend_sdl/wayland/wayland_connection.h"

#include <SDL_syswm.h>
#include <wayland-client.h>

#include <cstring>

std::optional<WaylandConnection> WaylandConnection::Of(SDL_Window* window)
{
    if (!window)
        return std::nullopt;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND || !info.info.wl.display)
        return std::nullopt;
    return WaylandConnection(info.info.wl.display);
}

int WaylandConnection::Fd() const
{
    return wl_display_get_fd(display_);
}

std::optional<std::string> WaylandConnection::Lost() const
{
    const int error = wl_display_get_error(display_);
    if (error == 0)
        return std::nullopt;
    return std::string(std::strerror(error));
}

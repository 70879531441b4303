#include "platform/backend_sdl/wayland/wayland_display_lost.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

void EndForLostWaylandDisplay(const std::string& reason)
{
    // The name libwayland connected by.
    const char* name = SDL_getenv("WAYLAND_DISPLAY");
    std::fprintf(stderr, "%s: lost the connection to the Wayland display %s: %s\n", program_invocation_short_name,
                 name && *name ? name : "wayland-0", reason.c_str());
    std::exit(1);
}

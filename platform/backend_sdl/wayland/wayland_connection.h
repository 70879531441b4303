// The Wayland connection SDL's driver opened, seen from outside SDL: its
// socket, for waiting on it, and whether it still works.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

struct wl_display;

class WaylandConnection {
public:
    // The connection behind `window`, or nullopt when it is not a Wayland one.
    static std::optional<WaylandConnection> Of(SDL_Window* window);

    int Fd() const;
    // Why the connection is gone (the system's error text), nullopt while it
    // works. Once set it stays: libwayland never reconnects.
    std::optional<std::string> Lost() const;

private:
    explicit WaylandConnection(wl_display* display) : display_(display) {}

    wl_display* display_;  // SDL's, alive until its video subsystem stops
};

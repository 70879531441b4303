// Whether libwayland could reach a compositor from what the environment
// says, decided without trying: a try where it cannot prints a line of
// libwayland's own on standard error ("XDG_RUNTIME_DIR is invalid or not
// set"), before anything the program says about the display.
#pragma once

#include <optional>
#include <string_view>

struct WaylandEnvironment {
    std::optional<std::string_view> waylandSocket;   // WAYLAND_SOCKET
    std::optional<std::string_view> waylandDisplay;  // WAYLAND_DISPLAY
    std::optional<std::string_view> runtimeDir;      // XDG_RUNTIME_DIR
};

// libwayland connects through an inherited socket (WAYLAND_SOCKET), a
// display given as an absolute path, or a display name (wayland-0 when
// unset) inside XDG_RUNTIME_DIR, which must be an absolute path. False when
// none of these can work.
bool WaylandCanBeReached(const WaylandEnvironment& environment);

// The desktop's own setting for the display scale, in dots per inch as it
// publishes it ("192"), which display_scale.h turns into the scale. This
// base publishes none (Wayland: the scale comes from the environment);
// x11/x11_desktop_dpi.h and windows/ read the system's.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

class DesktopDpi {
public:
    virtual ~DesktopDpi() = default;

    // The whole desktop's setting (on X11 the resource Xft.dpi); nullopt
    // when it publishes none.
    virtual std::optional<std::string> Setting() { return std::nullopt; }
    // The own setting of the monitor that holds most of `window`, in the
    // same form, where each monitor has one (Windows); nullopt where one
    // setting holds for the whole desktop (X11, Wayland), whose scale then
    // stays as chosen at start-up.
    virtual std::optional<std::string> MonitorSetting(SDL_Window* /*window*/) { return std::nullopt; }
};

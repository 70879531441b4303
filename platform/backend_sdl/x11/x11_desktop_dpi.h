// The desktop's DPI setting on X11: the resource Xft.dpi, which holds for
// the whole desktop. Read over the clipboard's connection, so that a
// start-up opens no connection of its own for it.
#pragma once

#include "platform/backend_sdl/desktop_dpi.h"
#include "platform/backend_sdl/x11/x11_clipboard.h"

class X11DesktopDpi final : public DesktopDpi {
public:
    explicit X11DesktopDpi(X11Clipboard& connection) : connection_(connection) {}

    std::optional<std::string> Setting() override { return connection_.Resource("Xft.dpi", "Xft.Dpi"); }

private:
    X11Clipboard& connection_;
};

#include "platform/backend_sdl/x11/x11_resources.h"

// Xlib's headers define names (Font, Window...) that clash with the
// framework's, so they stay inside this file.
#include <X11/Xlib.h>
#include <X11/Xresource.h>

std::optional<std::string> X11ResourceValue(Display* display, const char* name, const char* className)
{
    std::optional<std::string> value;
    if (const char* resources = XResourceManagerString(display)) {
        XrmInitialize();
        if (XrmDatabase database = XrmGetStringDatabase(resources)) {
            char* type = nullptr;
            XrmValue found{};
            if (XrmGetResource(database, name, className, &type, &found) && found.addr)
                value = std::string(found.addr);
            XrmDestroyDatabase(database);
        }
    }
    return value;
}

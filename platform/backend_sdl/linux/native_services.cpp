// The seams of native_services.h and native_video_driver.h on Linux: Xlib
// where SDL runs on X11, SDL's own clipboard under Wayland, xdg-open for
// web addresses.
#include "platform/backend_sdl/native_services.h"
#include "platform/backend_sdl/native_video_driver.h"

#include "platform/backend_sdl/linux/linux_event_loop_hooks.h"
#include "platform/backend_sdl/linux/xdg_url_opener.h"
#include "platform/backend_sdl/sdl_clipboard.h"
#include "platform/backend_sdl/wayland/wayland_environment.h"
#include "platform/backend_sdl/x11/x11_clipboard.h"
#include "platform/backend_sdl/x11/x11_desktop_dpi.h"
#include "platform/backend_sdl/x11/x11_pointer.h"
#include "platform/backend_sdl/x11/x11_window_icon.h"

#include <chrono>
#include <string_view>

namespace {

// How long the clipboard waits for another program's answer to "is there
// text?" before it says it cannot tell; how long a text may take
// to arrive, and how large it may be, before its paste is given up. A text
// of 17 MB from xclip arrives in about half a second.
constexpr X11ClipboardLimits kClipboardLimits{std::chrono::milliseconds(1000), std::chrono::milliseconds(5000),
                                              std::size_t{32} << 20};

bool IsDriver(std::string_view name)
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && name == driver;
}

std::optional<std::string_view> Environment(const char* name)
{
    const char* value = SDL_getenv(name);
    return value ? std::optional<std::string_view>(value) : std::nullopt;
}

}  // namespace

NativeServices OpenNativeServices()
{
    // The clipboard of its own on X11: SDL's puts a whole text in one
    // request (more than the server takes ends the program) and does not
    // read incremental transfers. Its connection also reads the X
    // resources. Under other drivers, or without it, SDL's.
    std::unique_ptr<X11Clipboard> x11 = IsDriver("x11") ? X11Clipboard::Open(kClipboardLimits) : nullptr;
    auto urls = std::make_unique<XdgUrlOpener>();
    NativeServices services;
    services.loop = std::make_unique<LinuxEventLoopHooks>(x11.get(), *urls);
    services.dpi = x11 ? std::make_unique<X11DesktopDpi>(*x11) : std::make_unique<DesktopDpi>();
    services.urls = std::move(urls);
    if (x11)
        services.clipboard = std::move(x11);
    else
        services.clipboard = std::make_unique<SdlClipboard>();
    return services;
}

std::optional<TPoint> NativePointerPosition(SDL_Window* window)
{
    return X11PointerPosition(window);
}

bool SetNativeWindowIcons(SDL_Window* window, const std::vector<gfx::Bitmap>& images)
{
    return SetX11WindowIcons(window, images);
}

std::optional<std::string> NativeVideoDrivers()
{
    if (WaylandCanBeReached({Environment("WAYLAND_SOCKET"), Environment("WAYLAND_DISPLAY"),
                             Environment("XDG_RUNTIME_DIR")}))
        return std::nullopt;
    std::string list;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* name = SDL_GetVideoDriver(i);
        if (!name || std::string_view(name) == "wayland")
            continue;
        if (!list.empty())
            list += ',';
        list += name;
    }
    return list;
}

// Shared memory images; Wayland's surface is a GL texture.
bool VideoDriverHasOwnSurfaces()
{
    return IsDriver("x11");
}

// The compositor places Wayland's windows.
bool VideoDriverPlacesWindows()
{
    return !IsDriver("wayland");
}

// Nothing to add to SDL's defaults: input methods draw their own
// candidate windows on X11 and Wayland.
void SetNativeVideoHints() {}

// "cannot open display :1", naming each display the environment points at
// (DISPLAY, WAYLAND_DISPLAY), so that the user sees which one failed.
std::string CannotOpenDisplay(const std::string& reason)
{
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    const bool hasX11 = x11 && *x11;
    const bool hasWayland = wayland && *wayland;
    std::string message;
    if (!hasX11 && !hasWayland) {
        message = "cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    } else {
        message = "cannot open ";
        if (hasX11)
            message += std::string("display ") + x11;
        if (hasX11 && hasWayland)
            message += " or ";
        if (hasWayland)
            message += std::string("Wayland display ") + wayland;
    }
    return reason.empty() ? message : message + ": " + reason;
}

// Nothing on Linux says how a program is to show its first window.
int NativeShowCommand()
{
    return 1;  // SW_SHOWNORMAL
}

// X11 and Wayland windows are reached through SDL only.
void* NativeWindowHandle(SDL_Window*)
{
    return nullptr;
}

// AT-SPI asks the application, never a window (platform/a11y_atk).
void WatchAccessibleObjectRequests(SDL_Window*, AccessibleObjectAnswer) {}

// The seams of native_services.h and native_video_driver.h on Windows:
// SDL's own clipboard and pointer (both are the system's there), the shell
// for web addresses, the monitor's DPI for the scale
// (windows_monitor_dpi.cpp) and the window's icon from the executable's
// resource (windows_window_icon.cpp); of native_input_method.h, none (the
// system's IME is SDL's). The event loop needs nothing more: SDL's wait
// sees every window message, and the shell leaves nothing to collect.
#include "platform/backend_sdl/native_services.h"
#include "platform/backend_sdl/native_video_driver.h"

#include "platform/backend_sdl/native_input_method.h"
#include "platform/backend_sdl/sdl_clipboard.h"
#include "platform/backend_sdl/windows/shell_open.h"
#include "platform/backend_sdl/windows/windows_monitor_dpi.h"
#include "platform/backend_sdl/windows/windows_window_icon.h"

#include <SDL_syswm.h>

#include <string>
#include <string_view>

namespace {

class WindowsDesktopDpi final : public DesktopDpi {
public:
    // The primary monitor's, where the first window opens; divided by 96
    // and rounded as Xft.dpi is.
    std::optional<std::string> Setting() override { return MonitorSetting(nullptr); }

    // Each monitor has its own (per-monitor awareness in the manifest).
    std::optional<std::string> MonitorSetting(SDL_Window* window) override
    {
        const unsigned dpi = WindowsMonitorDpi(window);
        return dpi ? std::optional<std::string>(std::to_string(dpi)) : std::nullopt;
    }
};

HWND WindowHandle(SDL_Window* window)
{
    if (!window)
        return nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE ? info.info.win.window : nullptr;
}

class ShellUrlOpener final : public UrlOpener {
public:
    bool Open(const std::string& address, SDL_Window* owner, int showCommand) override
    {
        return ShellOpen(address, WindowHandle(owner), showCommand);
    }
};

}  // namespace

NativeServices OpenNativeServices()
{
    NativeServices services;
    // SDL's Windows clipboard moves texts of any size in one global block,
    // at once.
    services.clipboard = std::make_unique<SdlClipboard>();
    services.urls = std::make_unique<ShellUrlOpener>();
    services.dpi = std::make_unique<WindowsDesktopDpi>();
    services.loop = std::make_unique<EventLoopHooks>();
    return services;
}

// SDL's own input method support (the system's IME) serves.
std::unique_ptr<NativeInputMethod> NativeInputMethod::BeforeVideo()
{
    return nullptr;
}

// SDL asks the system (GetCursorPos) every time.
std::optional<TPoint> NativePointerPosition(SDL_Window*)
{
    return std::nullopt;
}

// The executable's icon resource holds every size the pictures of the
// application object come in and more; SDL would give one picture for all.
bool SetNativeWindowIcons(SDL_Window* window, const std::vector<gfx::Bitmap>&)
{
    return SetWindowsWindowIcons(window);
}

std::optional<std::string> NativeVideoDrivers()
{
    return std::nullopt;  // SDL's own: the Windows driver
}

// GDI bitmaps, unless the user chose another driver (SDL_VIDEODRIVER).
bool VideoDriverHasOwnSurfaces()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string_view(driver) == "windows";
}

bool VideoDriverPlacesWindows()
{
    return true;
}

// Unless told, SDL keeps the input method's own windows hidden and draws
// none in their place (it activates the text services "UI-less"): a user
// typing pinyin would see no candidates. The system's own list appears
// at the caret, which the edits give through the text-input rectangle.
void SetNativeVideoHints()
{
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
}

// Windows has no display to name.
std::string CannotOpenDisplay(const std::string& reason)
{
    return reason.empty() ? std::string("cannot open a window") : "cannot open a window: " + reason;
}

// What the starter asked for (a shortcut's "Run: Maximized", start /max,
// CreateProcess with STARTF_USESHOWWINDOW); SW_SHOWNORMAL when it asked
// nothing.
int NativeShowCommand()
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    return (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : SW_SHOWNORMAL;
}

void* NativeWindowHandle(SDL_Window* window)
{
    return WindowHandle(window);
}

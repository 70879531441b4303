// The seams of native_services.h on Windows: SDL's own clipboard and
// pointer (both are the system's there), the shell for web addresses, the
// monitor's DPI for the scale (windows_monitor_dpi.cpp) and the window's
// icon from the executable's resource (windows_window_icon.cpp).
#include "platform/backend_sdl/native_services.h"

#include "platform/backend_sdl/windows/shell_open.h"
#include "platform/backend_sdl/windows/windows_monitor_dpi.h"
#include "platform/backend_sdl/windows/windows_window_icon.h"

#include <string>

namespace {

class WindowsDesktop final : public NativeDesktop {
public:
    // SDL's Windows clipboard moves texts of any size in one global block,
    // at once.
    std::uint64_t RequestClipboardText(Backend::ClipboardTextHandler done) override
    {
        char* text = SDL_GetClipboardText();
        const std::string utf8 = text ? text : "";
        SDL_free(text);
        done(utf8);
        return 0;
    }

    void CancelClipboardRequest(std::uint64_t) override {}

    void SetClipboardText(const std::string& utf8) override { SDL_SetClipboardText(utf8.c_str()); }

    std::uint64_t AskClipboardHasText(Backend::ClipboardHasTextHandler answer) override
    {
        answer(SDL_HasClipboardText() == SDL_TRUE);
        return 0;
    }

    void CancelClipboardQuestion(std::uint64_t) override {}

    // The primary monitor's, where the first window opens; divided by 96
    // and rounded as Xft.dpi is.
    std::optional<std::string> DpiSetting() override { return MonitorDpiSetting(nullptr); }

    // Each monitor has its own (per-monitor awareness in the manifest).
    std::optional<std::string> MonitorDpiSetting(SDL_Window* window) override
    {
        const unsigned dpi = WindowsMonitorDpi(window);
        return dpi ? std::optional<std::string>(std::to_string(dpi)) : std::nullopt;
    }

    bool OpenUrl(const std::string& address) override { return ShellOpen(address); }

    // ShellExecuteW leaves nothing to collect, the clipboard nothing to carry.
    void AfterEvents() override {}
    std::optional<std::chrono::steady_clock::time_point> Deadline() override { return std::nullopt; }

    // SDL's wait sees every window message.
    void WatchWith(SdlEventWait&) override {}
};

}  // namespace

std::unique_ptr<NativeDesktop> NativeDesktop::Open()
{
    return std::make_unique<WindowsDesktop>();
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

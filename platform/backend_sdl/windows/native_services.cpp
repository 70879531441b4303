// The seams of native_services.h on Windows: SDL's own clipboard and
// pointer (both are the system's there), the shell for web addresses.
#include "platform/backend_sdl/native_services.h"

#include "platform/backend_sdl/windows/shell_open.h"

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

    bool ClipboardHasText() override { return SDL_HasClipboardText() == SDL_TRUE; }

    // No desktop-wide setting here: the scale comes from CIPHERLET_SCALE.
    std::optional<std::string> DpiSetting() override { return std::nullopt; }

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

// SDL gives the window one picture; the executable's icon resource carries
// the other sizes for the task bar and Alt+Tab.
bool SetNativeWindowIcons(SDL_Window*, const std::vector<gfx::Bitmap>&)
{
    return false;
}

std::optional<std::string> NativeVideoDrivers()
{
    return std::nullopt;  // SDL's own: the Windows driver
}

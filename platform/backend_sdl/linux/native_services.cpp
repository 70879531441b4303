// The seams of native_services.h on Linux: Xlib where X11 runs, SDL's own
// services under Wayland, xdg-open for web addresses.
#include "platform/backend_sdl/native_services.h"

#include "platform/backend_sdl/linux/input_method_bus.h"
#include "platform/backend_sdl/linux/xdg_url_opener.h"
#include "platform/backend_sdl/wayland/wayland_environment.h"
#include "platform/backend_sdl/x11/x11_clipboard.h"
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

class LinuxDesktop final : public NativeDesktop {
public:
    // The clipboard of its own on X11: SDL's puts a whole text in one
    // request (more than the server takes ends the program) and does not
    // read incremental transfers. Under other drivers, SDL's.
    LinuxDesktop()
    {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver && std::string_view(driver) == "x11")
            x11_ = X11Clipboard::Open(kClipboardLimits);
    }

    std::uint64_t RequestClipboardText(Backend::ClipboardTextHandler done) override
    {
        if (x11_)
            return x11_->RequestText(std::move(done));
        // SDL's clipboard (Wayland) hands its text over at once.
        char* text = SDL_GetClipboardText();
        const std::string utf8 = text ? text : "";
        SDL_free(text);
        done(utf8);
        return 0;
    }

    void CancelClipboardRequest(std::uint64_t request) override
    {
        if (x11_)
            x11_->CancelRequest(request);
    }

    void SetClipboardText(const std::string& utf8) override
    {
        if (x11_)
            x11_->SetText(utf8);
        else
            SDL_SetClipboardText(utf8.c_str());
    }

    std::uint64_t AskClipboardHasText(Backend::ClipboardHasTextHandler answer) override
    {
        if (x11_)
            return x11_->AskHasText(std::move(answer));
        // SDL's clipboard (Wayland) knows at once.
        answer(SDL_HasClipboardText() == SDL_TRUE);
        return 0;
    }

    void CancelClipboardQuestion(std::uint64_t question) override
    {
        if (x11_)
            x11_->CancelQuestion(question);
    }

    std::optional<std::string> DpiSetting() override
    {
        if (!x11_)
            return std::nullopt;
        return x11_->Resource("Xft.dpi", "Xft.Dpi");
    }

    // Xft.dpi is the whole desktop's.
    std::optional<std::string> MonitorDpiSetting(SDL_Window*) override { return std::nullopt; }

    bool OpenUrl(const std::string& address) override { return urls_.Open(address); }

    void AfterEvents() override
    {
        if (x11_ && x11_->Deadline())
            x11_->ProcessPending();  // what the wait's deadline was for
        if (urls_.HasChildren())
            urls_.ReapFinished();
    }

    std::optional<std::chrono::steady_clock::time_point> Deadline() override
    {
        return x11_ ? x11_->Deadline() : std::nullopt;
    }

    void WatchWith(SdlEventWait& wait) override
    {
        if (x11_)
            wait.Watch(x11_->ConnectionFd(), [clipboard = x11_.get()] {
                clipboard->ProcessPending();
                // Events left in Xlib's queue, or an answer to deliver.
                const auto due = clipboard->Deadline();
                return due && *due <= std::chrono::steady_clock::now();
            });
        wait.WatchInputMethod([] { return InputMethodSockets(); });
    }

private:
    // The backend's own X connection: the clipboard, and the X resources at
    // start-up. Null where SDL runs without X.
    std::unique_ptr<X11Clipboard> x11_;
    XdgUrlOpener urls_;
};

}  // namespace

std::unique_ptr<NativeDesktop> NativeDesktop::Open()
{
    return std::make_unique<LinuxDesktop>();
}

std::optional<TPoint> NativePointerPosition(SDL_Window* window)
{
    return X11PointerPosition(window);
}

bool SetNativeWindowIcons(SDL_Window* window, const std::vector<gfx::Bitmap>& images)
{
    return SetX11WindowIcons(window, images);
}

namespace {

std::optional<std::string_view> Environment(const char* name)
{
    const char* value = SDL_getenv(name);
    return value ? std::optional<std::string_view>(value) : std::nullopt;
}

}  // namespace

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

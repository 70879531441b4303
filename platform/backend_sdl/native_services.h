// What the SDL backend takes from the system rather than from SDL, named
// once here. The build compiles the rooms that fill these seams: linux/
// (with x11/ and wayland/) on Linux, windows/ on Windows (CMakeLists.txt),
// each with a native_services.cpp that says which of its files fills which
// seam.
//
//   NativeDesktop          the clipboard, the desktop's and a monitor's
//                          DPI setting, opening web addresses
//   NativePointerPosition  the pointer where SDL's answer can be stale
//   SetNativeWindowIcons   a window's icon in every size
//   NativeVideoDrivers     the video drivers worth trying
//   SdlEventWait           how the event loop sleeps and is woken
//                          (sdl_event_wait.h: linux/linux_event_wait.cpp,
//                          windows/windows_event_wait.cpp)
#pragma once

#include "platform/backend/backend.h"
#include "platform/backend_sdl/sdl_event_wait.h"
#include "platform/core/types.h"
#include "platform/graphics/bitmap.h"

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NativeDesktop {
public:
    // Opened once SDL's video subsystem has started, for the driver it chose.
    static std::unique_ptr<NativeDesktop> Open();
    virtual ~NativeDesktop() = default;

    // The system clipboard's text in UTF-8, as Backend's
    // RequestClipboardText and CancelClipboardRequest describe.
    virtual std::uint64_t RequestClipboardText(Backend::ClipboardTextHandler done) = 0;
    virtual void CancelClipboardRequest(std::uint64_t request) = 0;
    virtual void SetClipboardText(const std::string& utf8) = 0;
    // Whether the clipboard offers text, without moving it, as Backend's
    // AskClipboardHasText and CancelClipboardQuestion describe.
    virtual std::uint64_t AskClipboardHasText(Backend::ClipboardHasTextHandler answer) = 0;
    virtual void CancelClipboardQuestion(std::uint64_t question) = 0;

    // The desktop's own setting for the display scale, in dots per inch as
    // it publishes it ("192"; on X11 the resource Xft.dpi); nullopt when it
    // publishes none.
    virtual std::optional<std::string> DpiSetting() = 0;
    // The own DPI setting of the monitor that holds most of `window`, in
    // the same form, where each monitor has one (Windows); nullopt where
    // one setting holds for the whole desktop (X11, Wayland), whose scale
    // then stays as chosen at start-up.
    virtual std::optional<std::string> MonitorDpiSetting(SDL_Window* window) = 0;

    // Hands a web address to the desktop's handler without waiting for it;
    // false when it could not be handed over. The address is never
    // interpreted by a shell.
    virtual bool OpenUrl(const std::string& address) = 0;

    // Called after each turn of the event loop: collects what finished
    // meanwhile (helper processes, clipboard transfers past their
    // deadline), never waits.
    virtual void AfterEvents() = 0;
    // When the event loop must turn again even if no input arrives (a
    // clipboard transfer's deadline); nullopt for no such time.
    virtual std::optional<std::chrono::steady_clock::time_point> Deadline() = 0;
    // Gives the event loop's wait the inputs of the desktop's own it must
    // watch (on X11 the clipboard's connection).
    virtual void WatchWith(SdlEventWait& wait) = 0;
};

// Screen coordinates of the pointer asked of the system through `window`,
// where SDL's global position can be stale (see x11/x11_pointer.h);
// nullopt where SDL's answer is the system's.
std::optional<TPoint> NativePointerPosition(SDL_Window* window);

// Gives `window` every size of its icon in `images` (0xAARRGGBB) for the
// task bar and switchers to pick from; false where the system takes one
// picture through SDL, which the caller then gives.
bool SetNativeWindowIcons(SDL_Window* window, const std::vector<gfx::Bitmap>& images);

// The video drivers SDL is to try, in its order and as its SDL_VIDEODRIVER
// hint lists them, where the system can tell that some cannot work (on
// Linux: Wayland where libwayland could not reach a compositor, whose try
// prints a line of libwayland's own); nullopt for SDL's own choice.
std::optional<std::string> NativeVideoDrivers();

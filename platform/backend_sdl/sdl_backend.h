// The backend that shows forms in real windows with SDL2 (video only), on
// X11, Wayland and Windows. Each form's window is an SdlWindow
// (sdl_window.h): borderless, its surface given the form's ARGB frame. The
// event loop sleeps in SdlEventWait (sdl_event_wait.h) until input, a timer
// or Wake(). What SDL does not give, or gives badly, comes from the system
// (native_services.h), filled per platform by linux/, x11/, wayland/ and
// windows/: the clipboard (on X11 the backend's own, for texts of any size),
// the DPI setting, web addresses, the pointer, icons in every size, the
// show command the process was started with (on Windows its STARTUPINFO), a
// window's requests for its accessible object (Windows' WM_GETOBJECT). The
// scale is chosen at start-up (display_scale.h); message boxes are drawn by
// the backend itself (sdl_message_box.h).
// Not done: tooltips and menus as windows of their own (the framework draws
// them on their form), the mouse wheel, displays other than the first.
// Without a window manager (Xvfb in the tests) nothing gives a window the
// focus (the tests use `xdotool windowfocus`), and a minimised window stays
// on screen while the forms treat it as minimised.
#pragma once

#include "platform/backend/backend.h"
#include "platform/backend_sdl/sdl_composition.h"
#include "platform/backend_sdl/sdl_cursors.h"
#include "platform/backend_sdl/sdl_event_wait.h"
#include "platform/backend_sdl/sdl_window_list.h"
#include "platform/backend_sdl/native_input_method.h"
#include "platform/backend_sdl/native_services.h"

#include <SDL.h>

#include <memory>
#include <optional>
#include <vector>

class SdlBackend : public Backend {
public:
    // Starts SDL's video subsystem; throws Exception when it cannot, or when
    // no window could be seen (no display, or one whose windows cannot be
    // drawn into), so that the program never runs unseen.
    // `applicationId` names the windows' application to the desktop: the
    // X11 window class and the Wayland app ID, which docks and task bars
    // match with the desktop entry of the same name (its file name without
    // ".desktop"). Empty leaves SDL's choice (the executable's name).
    explicit SdlBackend(const std::string& applicationId = {});
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Backend
    std::unique_ptr<NativeWindow> CreateNativeWindow(WindowEvents& events, const TRect& screenBounds,
                                                     const std::string& titleUtf8) override;
    bool ProcessEvents(std::optional<std::chrono::steady_clock::time_point> deadline) override;
    void Wake() override;
    // On Linux (X11, Wayland), where the wait polls the display connection.
    bool SetWaitSource(WaitSource* source) override;
    TPoint CursorPos() const override;
    TRect ScreenRect() const override;
    std::optional<TRect> WorkArea() const override;
    Clipboard& SystemClipboard() override { return *native_.clipboard; }
    void SetAccessibleObjectRequestHandler(AccessibleObjectRequest handler) override
    {
        accessibleObjectRequest_ = std::move(handler);
    }
    bool OpenUrl(const std::string& address, NativeWindow* owner, int showCommand) override;
    void ShowMessageBox(const std::string& captionUtf8, const std::string& textUtf8, MessageBoxIcon icon) override;
    void MinimizeAll() override;
    bool ApplicationMinimized() const override;
    // How the process was asked to show its window (native_video_driver.h).
    int ShowCommand() const override;
    // Chosen at start-up (display_scale.h), lowered for the first window
    // where that would not fit the work area. Where monitors have DPI
    // settings of their own (Windows), it follows a window that goes to
    // another monitor (FollowMonitorOf).
    int Scale() const override { return scale_; }
    void FitScaleToFirstWindow(int width, int height) override;

    // False where the system places windows and ignores the program's
    // positions (Wayland): a press on a form's window mover is then handed
    // to the system's interactive move.
    bool PlacesWindows() const override { return placesWindows_; }

private:
    // SDL's video subsystem, started first and stopped last, after the
    // cursors and windows made with it are gone.
    struct VideoSubsystem {
        explicit VideoSubsystem(const std::string& applicationId);
        ~VideoSubsystem();
        VideoSubsystem(const VideoSubsystem&) = delete;
        VideoSubsystem& operator=(const VideoSubsystem&) = delete;
    };

    void Dispatch(const std::vector<SDL_Event>& batch);
    void DispatchOne(const SDL_Event& event, const std::vector<SDL_Event>& batch, std::size_t index);
    // SDL drops a motion whose place in the window did not change, which
    // happens when a drag moves the window by exactly the pointer's step;
    // while the mouse is captured, a pointer that moved anyway is reported.
    void ReportCapturedMotion();
    // One composition event: `extended` for SDL_TEXTEDITING_EXT.
    void ReportComposition(Uint32 windowId, bool extended, const char* text, int start, int length);
    // The backend's own input method (native_input_method.h), where it runs
    // one: tells it whether a window that takes text has the focus and where
    // its caret is; offers it the key at `index` of the batch (true when it
    // took it, and with it the key's text); hands what it sent to the
    // window with the keyboard focus.
    void FollowInputMethodFocus();
    bool InputMethodTakes(const std::vector<SDL_Event>& batch, std::size_t index);
    void DeliverInputMethodEvents();
    // `window` went to another monitor: the scale that monitor asks for,
    // fitted to its work area; a change reaches every window.
    void FollowMonitorOf(const SdlWindow& window);

    // Made before SDL's video subsystem starts, which it must precede.
    std::unique_ptr<NativeInputMethod> inputMethod_;
    // The text of a key the input method took, not to be reported.
    const SDL_Event* takenText_ = nullptr;
    VideoSubsystem video_;
    // The system's services beside SDL (native_services.h): the clipboard,
    // the DPI setting, web addresses, and what they need of the event loop.
    NativeServices native_;
    int scale_ = 1;
    bool scaleFitted_ = false;
    bool placesWindows_ = true;
    SdlEventWait wait_;
    SdlWindowList windows_;
    SdlCursors cursors_;
    // Whether SDL sends whole compositions: the hint set at start-up, unless
    // the environment turned it off.
    SdlComposition composition_{SDL_GetHintBoolean(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, SDL_FALSE) == SDL_TRUE};
    Uint32 compositionWindow_ = 0;
    AccessibleObjectRequest accessibleObjectRequest_;
};

// The backend that shows forms in real windows with SDL2 (video only).
//
// Implements:
//   [x] borderless top-level windows, created hidden and shown on request,
//       UTF-8 titles, icons (on X11 every size given, for the task bar to
//       pick from; elsewhere the largest)
//   [x] bounds set by the program; moves and resizes by the window manager
//       fed back (echoes of the program's own requests are recognised)
//   [x] show, hide, minimise, restore; minimise/restore by the system fed back
//   [x] presenting damaged rectangles of the ARGB frame into the window
//       surface (any surface pixel format; a surface smaller or larger than
//       the frame after a resize is clipped to both)
//   [x] mouse: buttons with SDL's click count, motion (a burst merged into its
//       last event per window), leave, capture while the program asks
//   [x] keys listed in sdl_input.h with Shift/Ctrl/Alt; typed text and
//       input-method composition, whole however long, with the input
//       method's cursor (SDL_TEXTINPUT, SDL_TEXTEDITING, SDL_TEXTEDITING_EXT;
//       pieces put together, sdl_composition.h)
//   [x] activation: focus gained/lost; "clicked" when the window gained the
//       focus while a mouse button is down or in the same batch of events as
//       a button press on that window
//   [x] close requests, exposure
//   [x] the clipboard (NativeDesktop): on X11 owned and read by the backend
//       itself (x11/x11_clipboard.h: texts of any size both ways, both
//       carried by the event loop; an incoming text abandoned at a deadline
//       or a size cap); SDL's clipboard under other video drivers and on
//       Windows, whose text a request gets at once
//   [x] system cursors (sdl_cursors.h), global pointer position, screen and
//       work area of display 0, web addresses through xdg-open on Linux
//       (linux/xdg_url_opener.h) and ShellExecuteW on Windows, modal message boxes drawn by the
//       backend itself with the error icon and the 12-pixel Song face
//       (sdl_message_box.h; SDL's simple box only when that cannot start)
//   [x] minimise-all and the application-minimised state
//   [x] Wayland (SDL's driver where only WAYLAND_DISPLAY is set): the window
//       surface is a GL texture SDL keeps behind it (on X11 a plain shared
//       memory image); the compositor places windows, so a left press on a
//       form's window mover (TForm::SetWindowMover) starts the compositor's
//       interactive move (SDL_SetWindowHitTest), and elsewhere the forms'
//       own drag code runs as on X11
//   [x] a display where no window can be drawn: the constructor throws, so
//       the program never runs unseen
//   [x] high-density screens: a whole scale from 1 to 4 chosen at start-up
//       (display_scale.h: CIPHERLET_SCALE, GDK_SCALE, the X resource
//       Xft.dpi), lowered for the first window to the largest one at which
//       it fits the work area (with a note on standard error); everything
//       is in device pixels and the framework scales
//   [x] on Windows the scale follows a window to a monitor of another DPI
//       (SDL_WINDOWEVENT_DISPLAY_CHANGED; the settings above still win)
//   [x] the application's ID as the X11 window class and the Wayland app ID
//   [x] waiting: the loop sleeps until input or the next timer (on X11 and
//       Wayland in poll() on the display connection, see sdl_event_wait.h;
//       elsewhere in SDL_WaitEventTimeout); Wake() ends a wait. An idle
//       window never wakes up (on Wayland, while a key is held, the wait
//       wakes every 10 ms for SDL to make the key's repeats). The X11
//       clipboard's connection is waited on with the X connection, which
//       is known once the first window exists.
//   [x] a lost display connection ends the program with status 1 and a
//       line on standard error: on X11 Xlib's own handler does it, on
//       Wayland the wait (wayland/wayland_display_lost.h)
//   [x] started where Wayland cannot be reached (no XDG_RUNTIME_DIR), SDL
//       does not try it (NativeVideoDrivers), so libwayland prints nothing
//       of its own
// Does not implement:
//   [ ] tooltips and pop-up menus as windows of their own: the framework
//       draws them on top of their form
//   [ ] the mouse wheel and keys outside the list above (the forms use none)
//   [ ] a show command from the environment: the program takes no options
//       and no environment variables, so ShowCommand() is always 1
//       (SW_SHOWNORMAL)
//   [ ] displays other than the first one
// Without a window manager nothing gives the windows the keyboard focus or
// minimises them: an X session without one (Xvfb in the tests) gives focus
// with `xdotool windowfocus`, and a minimised window stays on screen while
// the forms treat it as minimised.
#pragma once

#include "platform/backend/backend.h"
#include "platform/backend_sdl/sdl_composition.h"
#include "platform/backend_sdl/sdl_cursors.h"
#include "platform/backend_sdl/sdl_event_wait.h"
#include "platform/backend_sdl/sdl_window_list.h"
#include "platform/backend_sdl/native_services.h"

#include <SDL.h>

#include <memory>
#include <optional>
#include <vector>

class SdlBackend : public Backend {
public:
    // Starts SDL's video subsystem; throws Exception when it cannot.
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
    // On X11, where the wait polls the connection itself.
    bool SetWaitSource(WaitSource* source) override;
    TPoint CursorPos() const override;
    TRect ScreenRect() const override;
    std::optional<TRect> WorkArea() const override;
    std::uint64_t RequestClipboardText(ClipboardTextHandler done) override;
    void CancelClipboardRequest(std::uint64_t request) override;
    void SetClipboardText(const std::string& utf8) override;
    std::uint64_t AskClipboardHasText(ClipboardHasTextHandler answer) override;
    void CancelClipboardQuestion(std::uint64_t question) override;
    bool OpenUrl(const std::string& address) override;
    void ShowMessageBox(const std::string& captionUtf8, const std::string& textUtf8, MessageBoxIcon icon) override;
    void MinimizeAll() override;
    bool ApplicationMinimized() const override;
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
    // `window` went to another monitor: the scale that monitor asks for,
    // fitted to its work area; a change reaches every window.
    void FollowMonitorOf(const SdlWindow& window);

    VideoSubsystem video_;
    // The system's services beside SDL (native_services.h): the clipboard,
    // the DPI setting at start-up, web addresses.
    std::unique_ptr<NativeDesktop> desktop_;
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
};

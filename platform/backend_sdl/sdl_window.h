// One form's real window: a borderless SDL window with a software surface.
// The framework's bounds are the authority: the window remembers the
// positions and sizes it asked for, so that SDL's reports of them coming
// back are not mistaken for the window manager's changes.
//
// A window knows nothing of the backend that made it: it is handed the
// list it enters (where the backend finds it by id and learns which window
// holds the mouse) and the cursors it shows.
#pragma once

#include "platform/backend/backend.h"

#include <SDL.h>

#include <chrono>
#include <deque>
#include <memory>

class SdlCursors;
class SdlWindowList;
class NativePresenter;

class SdlWindow : public NativeWindow {
public:
    // Throws Exception when SDL cannot make the window. With
    // `systemMovesWindows` (the system places windows: Wayland), a left
    // press where the form says the window moves from goes to the system's
    // interactive move.
    SdlWindow(SdlWindowList& windows, SdlCursors& cursors, WindowEvents& events, const TRect& bounds,
              const std::string& titleUtf8, bool systemMovesWindows = false);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // NativeWindow
    void SetBounds(const TRect& screenBounds) override;
    void SetTitle(const std::string& utf8) override;
    // Every size where the system takes them (SetNativeWindowIcons);
    // elsewhere SDL gives a window one picture: the largest of `images`.
    void SetIcon(const std::vector<gfx::Bitmap>& images) override;
    void Show(bool activate) override;
    void Hide() override;
    void Minimize() override;
    void Restore() override;
    void Present(const gfx::Bitmap& frame, const std::vector<TRect>& rects) override;
    void SetCursor(TCursor cursor) override;
    void CaptureMouse(bool on) override;
    void SetTextInputRect(const TRect& rect) override;
    void StartTextInput() override;
    void StopTextInput() override;
    void* SystemHandle() const override;

    Uint32 Id() const { return id_; }
    SDL_Window* Handle() const { return window_; }
    WindowEvents& Events() { return events_; }
    bool Shown() const { return shown_; }
    bool Minimized() const { return minimized_; }

    // Turns SDL's window events (other than focus) into WindowEvents.
    void HandleWindowEvent(const SDL_WindowEvent& event);

private:
    // A position or size the program asked for, and when.
    struct Request {
        TPoint value;
        std::chrono::steady_clock::time_point at;
    };

    // True when `value` is the program's latest request or an earlier one
    // made a moment ago that SDL is only now reporting back (a drag moves a
    // window many times before the first report arrives). A matched request
    // is forgotten with every older one; requests expire after a second, so
    // a later change by the window manager to an old value is not lost.
    // SDL's question, on a left press where the backend does not place
    // windows: does the press start the system's interactive move?
    static SDL_HitTestResult HitTest(SDL_Window* window, const SDL_Point* point, void* self);

    static bool IsEcho(std::deque<Request>& requests, TPoint value, TPoint latest);
    static void Remember(std::deque<Request>& requests, TPoint value);

    SdlWindowList& windows_;
    SdlCursors& cursors_;
    WindowEvents& events_;
    SDL_Window* window_ = nullptr;
    Uint32 id_ = 0;
    TRect bounds_;
    std::deque<Request> requestedPositions_;  // not yet reported back by SDL
    std::deque<Request> requestedSizes_;      // x = width, y = height
    bool shown_ = false;
    bool minimized_ = false;
    bool presented_ = false;  // the surface holds a frame
    // Where frames go instead of SDL's surface; looked for at the first frame.
    std::unique_ptr<NativePresenter> presenter_;
    bool presenterSought_ = false;
};

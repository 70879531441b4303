// The seam between the framework and the system that shows its windows.
// The framework owns the model (bounds, state, activation, painting); a
// backend shows it and feeds user input and window-manager changes back
// through a form's WindowEvents.
//
// Two implementations: HeadlessBackend (a virtual screen driven by tests)
// and SdlBackend (real windows).
#pragma once

#include "platform/backend/clipboard.h"
#include "platform/core/cursors.h"
#include "platform/core/input.h"
#include "platform/core/types.h"
#include "platform/graphics/bitmap.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What a window tells the framework. Points are in the window's client
// coordinates, in device pixels; text is UTF-8.
class WindowEvents {
public:
    virtual ~WindowEvents() = default;
    // clickCount is 1 for a single press, 2 for the second press of a
    // double click (and so on).
    virtual void WindowMouseDown(TPoint p, TMouseButton button, TShiftState shift, int clickCount) = 0;
    virtual void WindowMouseMove(TPoint p, TShiftState shift) = 0;
    virtual void WindowMouseUp(TPoint p, TMouseButton button, TShiftState shift) = 0;
    virtual void WindowMouseLeave() = 0;
    virtual void WindowKeyDown(TKey key, TShiftState shift) = 0;
    virtual void WindowTextInput(const std::string& utf8) = 0;
    // The input method's composition, whole (empty: none); `cursor` counts
    // the characters before the input method's cursor, and `targetLength`
    // those it highlights from there (the part being converted), if any.
    virtual void WindowTextEditing(const std::string& utf8, int cursor, int targetLength) = 0;
    // The window became active (clicked: by a mouse click) or inactive.
    virtual void WindowActivated(bool clicked) = 0;
    virtual void WindowDeactivated() = 0;
    // The window manager moved, resized, minimised or restored the window.
    virtual void WindowMovedBySystem(TPoint topLeft) = 0;
    virtual void WindowResizedBySystem(int width, int height) = 0;
    virtual void WindowMinimizedBySystem() = 0;
    virtual void WindowRestoredBySystem() = 0;
    virtual void WindowCloseRequested() = 0;
    // The window's pixels were lost (exposed) and must be presented again.
    virtual void WindowExposed() = 0;
    // The backend's Scale() changed while the window exists (it went to a
    // monitor of another density); its top-left is at `topLeft`, in device
    // pixels. The window is to be sized, drawn and presented anew at the
    // new scale.
    virtual void WindowScaleChanged(TPoint /*topLeft*/) {}
    // Whether a left press at p should move the window. Asked by backends
    // whose windows the system places (Wayland), which hand such a press to
    // the system's interactive move instead of delivering it.
    virtual bool WindowMovesFrom(TPoint) { return false; }
};

// Something the event loop's wait also waits on, besides the windows'
// input: another library's main loop (an accessibility bridge's). Before
// each wait the backend asks for the descriptors to watch and how long it
// may sleep; after it, it hands back what happened. Both on the loop's
// thread, always in pairs.
class WaitSource {
public:
    struct Watch {
        int fd;
        short events;   // poll() flags
        short revents;  // filled by the wait
    };
    // Adds the descriptors to `watches` and may bring `deadline` forward.
    virtual void Prepare(std::vector<Watch>& watches, std::optional<std::chrono::steady_clock::time_point>& deadline) = 0;
    // `watches` as Prepare left them, with what the wait saw.
    virtual void Dispatch(const std::vector<Watch>& watches) = 0;

protected:
    ~WaitSource() = default;
};

enum class MessageBoxIcon { None, Error, Warning, Information };

// One real window of a form.
class NativeWindow {
public:
    virtual ~NativeWindow() = default;
    virtual void SetBounds(const TRect& screenBounds) = 0;
    virtual void SetTitle(const std::string& utf8) = 0;
    // The window's icon, in one or more sizes (0xAARRGGBB pixels); the
    // backend shows the size that suits its system best.
    virtual void SetIcon(const std::vector<gfx::Bitmap>& images) = 0;
    virtual void Show(bool activate) = 0;
    virtual void Hide() = 0;
    virtual void Minimize() = 0;
    virtual void Restore() = 0;
    // Puts these rectangles of the frame on screen.
    virtual void Present(const gfx::Bitmap& frame, const std::vector<TRect>& rects) = 0;
    virtual void SetCursor(TCursor cursor) = 0;
    virtual void CaptureMouse(bool on) = 0;
    // Where an input method should show its candidates: the text being
    // composed, in client coordinates (device pixels).
    virtual void SetTextInputRect(const TRect&) {}
    virtual void StartTextInput() {}
    virtual void StopTextInput() {}
    // The system's own handle of the window (on Windows its HWND), for the
    // platform code above the backend that works on the window itself (the
    // Windows accessibility bridge); null where there is none to give.
    virtual void* SystemHandle() const { return nullptr; }
};

// A backend works in device pixels throughout: window bounds, frames and
// the rectangles presented, pointer positions, the screen and the work
// area. On a high-density screen a form's pixel is Scale() x Scale() of
// them; the framework converts (platform/core/scaling.h).
class Backend {
public:
    virtual ~Backend() = default;

    // Device pixels per pixel of the forms, 1 to 4. Where it follows the
    // monitor a window is on, it may change while windows exist: the
    // backend then tells every window (WindowEvents::WindowScaleChanged).
    virtual int Scale() const { return 1; }
    // Called before each form's window first shows, with the form's size:
    // the first call may lower the scale, once and for good, to the largest
    // one (at most the scale asked for) at which that window fits the work
    // area, and then says so (on standard error, or where the backend
    // records its notes). Later calls change nothing, so every window keeps
    // the scale the first one got.
    virtual void FitScaleToFirstWindow(int /*width*/, int /*height*/) {}
    // False where the system places windows and tells no program where they
    // are (Wayland): positions the framework holds are then its own only.
    virtual bool PlacesWindows() const { return true; }

    virtual std::unique_ptr<NativeWindow> CreateNativeWindow(WindowEvents& events, const TRect& screenBounds,
                                                             const std::string& titleUtf8) = 0;

    // Handles pending input, waiting at most until `deadline` for some.
    // Returns false when no more input can ever arrive (a scripted backend
    // that has run out of script), so a message loop does not wait forever.
    virtual bool ProcessEvents(std::optional<std::chrono::steady_clock::time_point> deadline) = 0;
    // Wakes a ProcessEvents call that is waiting.
    virtual void Wake() {}
    // One more thing to wait on (observed; null for none). False when this
    // backend's wait cannot take one.
    virtual bool SetWaitSource(WaitSource*) { return false; }
    virtual std::chrono::steady_clock::time_point Now() const { return std::chrono::steady_clock::now(); }

    virtual TPoint CursorPos() const = 0;
    virtual TRect ScreenRect() const = 0;
    // The part of the primary display that panels and docks leave free, if
    // the system can tell.
    virtual std::optional<TRect> WorkArea() const = 0;
    // How the process was asked to show its main window (SW_* values).
    virtual int ShowCommand() const { return 1; }

    // The system clipboard, for as long as the backend lives.
    virtual Clipboard& SystemClipboard() = 0;

    // Opens a web address with the user's browser; false if that failed to
    // start. `owner` (null for none) is the window on whose behalf: what the
    // system shows about it belongs to that window. `showCommand` is SW_*.
    virtual bool OpenUrl(const std::string& address, NativeWindow* owner, int showCommand) = 0;
    // A modal message box with an OK button.
    virtual void ShowMessageBox(const std::string& captionUtf8, const std::string& textUtf8, MessageBoxIcon icon) = 0;
    // Minimises every window of the application.
    virtual void MinimizeAll() = 0;
    virtual bool ApplicationMinimized() const = 0;

    virtual int DoubleClickMilliseconds() const { return 500; }

    // An assistive technology asking one of the application's windows for
    // its accessible object (on Windows the message WM_GETOBJECT, whose
    // wParam and lParam are given; what is returned is the message's
    // result); nullopt leaves the answer to the system. Null for none.
    // Backends whose system asks no window this way never call it.
    using AccessibleObjectRequest =
        std::function<std::optional<std::intptr_t>(NativeWindow& window, std::uintptr_t wParam, std::intptr_t lParam)>;
    virtual void SetAccessibleObjectRequestHandler(AccessibleObjectRequest) {}
};

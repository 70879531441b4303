// The backend in a web browser (emscripten). Checklist of what it does:
//   windows       a canvas each in the page (web_window.h), the page being
//                 the screen and its work area; the last one shown on top
//   scale         the page's device pixel ratio, rounded, 1 to 4, followed
//                 when the browser's zoom or screen changes
//   events        the page's events, queued by web_page.js; the wait sets
//                 the program's stack aside (Asyncify) until one comes or a
//                 timer is due, so the page never blocks and an idle
//                 program costs nothing
//   pointer       the page's mouse events; a pressed button or a capture
//                 keeps the window that had the press
//   keys, text    a focused hidden text field: keys, typed text and input
//                 methods' compositions in place
//   clipboard     the browser's: a paste the browser handed the field, else
//                 navigator.clipboard as the page is allowed
//   web pages     window.open, in a new tab
//   message box   a modal dialog in the page, waited for like events
//   minimising    the windows hidden, a button in the page brings them back
// Not done: placement among other programs' windows, the task bar.
#pragma once

#include "platform/backend/backend.h"
#include "platform/backend_sdl/web/web_clipboard.h"
#include "platform/backend_sdl/web/web_page.h"
#include "platform/backend_sdl/web/web_window.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class WebBackend final : public Backend, private WebWindowHost {
public:
    WebBackend();
    ~WebBackend() override;

    int Scale() const override { return scale_; }

    std::unique_ptr<NativeWindow> CreateNativeWindow(WindowEvents& events, const TRect& screenBounds,
                                                     const std::string& titleUtf8) override;
    bool ProcessEvents(std::optional<std::chrono::steady_clock::time_point> deadline) override;
    void Wake() override { woken_ = true; }
    bool SetWaitSource(WaitSource* source) override
    {
        source_ = source;
        return true;
    }

    TPoint CursorPos() const override { return pointer_; }
    TRect ScreenRect() const override;
    std::optional<TRect> WorkArea() const override { return ScreenRect(); }

    Clipboard& SystemClipboard() override { return clipboard_; }

    // A new tab from the user's click; the page has no owner window or show
    // command to honour.
    bool OpenUrl(const std::string& address, NativeWindow* owner, int showCommand) override;
    void ShowMessageBox(const std::string& captionUtf8, const std::string& textUtf8, MessageBoxIcon icon) override;
    void MinimizeAll() override;
    bool ApplicationMinimized() const override;

private:
    void Forget(WebWindow& window) override;
    void Activate(WebWindow* window, bool clicked) override;
    void Deactivate(WebWindow& window) override;
    void Capture(WebWindow* window) override { capturing_ = window; }
    void MinimizedChanged() override;

    // Takes the page's next event, with its text; false when none is queued.
    bool NextEvent(WebPageEvent& event, std::string& text);
    void Dispatch(const WebPageEvent& event, const std::string& text);
    void DispatchMouse(const WebPageEvent& event);
    void FollowRatio();
    WebWindow* ById(int id) const;
    // The window that takes keys and text: the active one.
    WebWindow* KeyWindow() const { return active_; }

    int scale_ = 1;
    double ratio_ = 1;
    int nextWindowId_ = 1;
    std::map<int, WebWindow*> windows_;
    WebWindow* active_ = nullptr;
    WebWindow* capturing_ = nullptr;
    WebWindow* pressed_ = nullptr;  // the window of a press, until every button is up
    WebWindow* hovered_ = nullptr;
    TPoint pointer_{};
    bool woken_ = false;
    WaitSource* source_ = nullptr;  // run after every turn of the loop
    // Activations and deactivations made by the program itself, told to the
    // forms from the loop rather than from inside Show or Hide.
    std::vector<std::function<void()>> posted_;
    WebClipboard clipboard_;
};

// A backend without a display, for tests. It keeps a virtual screen with a
// settable size and work area, a virtual pointer and keyboard that a test
// drives, and records every address opened and every message box shown.
// Windows are records of what the framework asked for; their pixels are the
// form's own frame.
//
// Implements: windows (bounds, title, icon, shown, minimised, cursor, capture),
// activation on show and on click, pointer routing to the topmost window or
// the capturing one, double-click timing on a virtual clock, keys and typed
// text to the active window, clipboard (counting reads; its text, and whether
// it has any, answered at once or when the test says), work area, show
// command, URLs, message boxes, a script of steps for a running message loop.
// Can act as a system that places windows itself (SetPlacesWindows(false),
// as a Wayland compositor does): windows keep their place whatever the
// program asks, and a left press where the form says the window moves from
// (WindowEvents::WindowMovesFrom) starts the system's own move, which the
// form never sees; the window follows the pointer until the release.
// An input method's composition (Compose) goes to the active window as the
// SDL backend delivers it; each window keeps the last input rectangle the
// form gave it.
// Does not implement: real time (the clock moves only when told).
#pragma once

#include "platform/backend/backend.h"
#include "platform/backend_headless/headless_clipboard.h"

#include <deque>
#include <functional>

class HeadlessWindow;

struct MessageBoxRecord {
    std::string caption;
    std::string text;
    MessageBoxIcon icon;
};

class HeadlessBackend : public Backend {
public:
    HeadlessBackend();
    ~HeadlessBackend() override;

    // Backend
    std::unique_ptr<NativeWindow> CreateNativeWindow(WindowEvents& events, const TRect& bounds,
                                                     const std::string& title) override;
    bool ProcessEvents(std::optional<std::chrono::steady_clock::time_point> deadline) override;
    std::chrono::steady_clock::time_point Now() const override { return now_; }
    int Scale() const override { return scale_; }
    void FitScaleToFirstWindow(int width, int height) override;
    TPoint CursorPos() const override { return pointer_; }
    TRect ScreenRect() const override { return screen_; }
    std::optional<TRect> WorkArea() const override { return workArea_; }
    int ShowCommand() const override { return showCommand_; }
    // Its text set and read by tests, answered at once or when the test
    // says (headless_clipboard.h).
    HeadlessClipboard& SystemClipboard() override { return clipboard_; }
    bool OpenUrl(const std::string& address, NativeWindow* owner, int showCommand) override;
    void ShowMessageBox(const std::string& caption, const std::string& text, MessageBoxIcon icon) override;
    void MinimizeAll() override;
    bool ApplicationMinimized() const override { return applicationMinimized_; }

    // Set-up.
    void SetScreen(const TRect& screen) { screen_ = screen; }
    void SetWorkArea(std::optional<TRect> area) { workArea_ = area; }
    void SetShowCommand(int command) { showCommand_ = command; }
    void SetOpenUrlResult(bool ok) { openUrlResult_ = ok; }
    void SetPlacesWindows(bool on) { placesWindows_ = on; }
    // A high-density screen: every coordinate here (screen, work area,
    // pointer, windows) is in device pixels, `scale` to a form's pixel.
    // The first window shown may lower it to fit the work area (the
    // screen where none is set), as on a real system.
    void SetScale(int scale) { scale_ = scale; }
    // The scale changes while windows exist, as when they go to a monitor
    // of another density: each window is told, with its top-left, unless
    // the scale stays the same.
    void ChangeScale(int scale);
    // What the first window did to the scale: the one asked for and the one
    // it got (equal when it fitted), or nullopt before any window showed.
    struct ScaleFit {
        int asked;
        int chosen;
    };
    std::optional<ScaleFit> FittedScale() const { return fittedScale_; }
    bool PlacesWindows() const override { return placesWindows_; }

    // The virtual pointer, in screen coordinates.
    void MoveMouse(TPoint screen, TShiftState shift = 0);
    void PressMouse(TMouseButton button = mbLeft, TShiftState shift = 0);
    void ReleaseMouse(TMouseButton button = mbLeft, TShiftState shift = 0);
    void Click(TPoint screen, TMouseButton button = mbLeft);
    void DoubleClick(TPoint screen);
    // Press at `from`, move in `steps` steps to `to`, release there.
    void Drag(TPoint from, TPoint to, int steps = 4, TMouseButton button = mbLeft);
    void AdvanceClock(std::chrono::milliseconds ms) { now_ += ms; }

    // The virtual keyboard: keys and typed text go to the active window.
    void PressKey(TKey key, TShiftState shift = 0);
    void TypeText(const std::string& utf8);
    // The input method's composition so far (empty: it ended); `cursor`
    // in characters, -1 for its end.
    void Compose(const std::string& utf8, int cursor = -1, int targetLength = 0);

    // Steps run one at a time by ProcessEvents while a message loop runs.
    void Post(std::function<void()> step) { script_.push_back(std::move(step)); }

    // What happened.
    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
    const std::vector<MessageBoxRecord>& MessageBoxes() const { return messageBoxes_; }
    std::vector<HeadlessWindow*> Windows() const { return windows_; }

    // Used by HeadlessWindow.
    void WindowDestroyed(HeadlessWindow* window);
    void WindowShown(HeadlessWindow* window, bool activate);
    void WindowHidden(HeadlessWindow* window);
    void Activate(HeadlessWindow* window, bool clicked);

private:
    HeadlessWindow* WindowAt(TPoint screen) const;
    HeadlessWindow* MouseTarget() const;
    // The system's interactive move of a window, while the left button is down.
    struct SystemMove {
        HeadlessWindow* window;  // observed
        TPoint pointerStart;
        TRect boundsStart;
    };

    TRect screen_{0, 0, 1024, 768};
    std::optional<TRect> workArea_ = TRect{0, 0, 1024, 740};
    int showCommand_ = 1;
    bool openUrlResult_ = true;
    bool applicationMinimized_ = false;
    bool placesWindows_ = true;
    int scale_ = 1;
    std::optional<ScaleFit> fittedScale_;
    std::optional<SystemMove> systemMove_;
    HeadlessClipboard clipboard_;
    std::chrono::steady_clock::time_point now_{};

    TPoint pointer_;
    TShiftState buttons_ = 0;
    HeadlessWindow* captured_ = nullptr;  // holds the mouse while a button is down
    HeadlessWindow* hovered_ = nullptr;
    std::chrono::steady_clock::time_point lastPress_{};
    TPoint lastPressPoint_;
    TMouseButton lastPressButton_ = mbLeft;
    int clickCount_ = 0;

    std::vector<HeadlessWindow*> windows_;  // observed; bottom to top
    HeadlessWindow* active_ = nullptr;
    std::deque<std::function<void()>> script_;
    std::vector<std::string> openedUrls_;
    std::vector<MessageBoxRecord> messageBoxes_;
};

class HeadlessWindow : public NativeWindow {
public:
    HeadlessWindow(HeadlessBackend& backend, WindowEvents& events, const TRect& bounds, std::string title);
    ~HeadlessWindow() override;

    void SetBounds(const TRect& bounds) override;
    void SetTitle(const std::string& utf8) override { title_ = utf8; }
    void SetIcon(const std::vector<gfx::Bitmap>& images) override { icon_ = images; }
    void Show(bool activate) override;
    void Hide() override;
    void Minimize() override;
    void Restore() override;
    void Present(const gfx::Bitmap& frame, const std::vector<TRect>& rects) override;
    void SetCursor(TCursor cursor) override { cursor_ = cursor; }
    void CaptureMouse(bool on) override { captureRequested_ = on; }
    void SetTextInputRect(const TRect& rect) override { textInputRect_ = rect; }

    WindowEvents& Events() { return events_; }
    const TRect& Bounds() const { return bounds_; }
    // Where the system puts the window (its own move).
    void MoveBySystem(TPoint topLeft) { bounds_ = bounds_.Offset(topLeft.x - bounds_.Left, topLeft.y - bounds_.Top); }
    const std::string& Title() const { return title_; }
    const std::vector<gfx::Bitmap>& Icon() const { return icon_; }
    bool Shown() const { return shown_; }
    bool Minimized() const { return minimized_; }
    TCursor Cursor() const { return cursor_; }
    bool CaptureRequested() const { return captureRequested_; }
    const std::optional<TRect>& TextInputRect() const { return textInputRect_; }
    int PresentCount() const { return presents_; }
    // The size of the frame last presented and the rectangles presented
    // from it (device pixels).
    TPoint PresentedFrameSize() const { return presentedFrameSize_; }
    const std::vector<TRect>& PresentedRects() const { return presentedRects_; }

private:
    HeadlessBackend& backend_;
    WindowEvents& events_;
    TRect bounds_;
    std::string title_;
    std::vector<gfx::Bitmap> icon_;
    bool shown_ = false;
    bool minimized_ = false;
    TCursor cursor_ = crDefault;
    bool captureRequested_ = false;
    std::optional<TRect> textInputRect_;
    int presents_ = 0;
    TPoint presentedFrameSize_;
    std::vector<TRect> presentedRects_;
};

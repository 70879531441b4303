// One window of the web backend: a canvas in the page, holding one pixel
// per device pixel, placed at the window's bounds. Pointer input reaches it
// through the backend, which knows where every window lies.
#pragma once

#include "platform/backend/backend.h"

#include <cstdint>
#include <vector>

class WebWindow;

// What a window tells the backend that shows it.
class WebWindowHost {
public:
    virtual void Forget(WebWindow& window) = 0;
    virtual void Activate(WebWindow* window, bool clicked) = 0;
    virtual void Deactivate(WebWindow& window) = 0;
    virtual void Capture(WebWindow* window) = 0;
    virtual void MinimizedChanged() = 0;

protected:
    ~WebWindowHost() = default;
};

class WebWindow : public NativeWindow {
public:
    WebWindow(WebWindowHost& backend, WindowEvents& events, int id, const TRect& bounds);
    ~WebWindow() override;
    WebWindow(const WebWindow&) = delete;
    WebWindow& operator=(const WebWindow&) = delete;

    void SetBounds(const TRect& screenBounds) override;
    void SetTitle(const std::string& utf8) override;
    void SetIcon(const std::vector<gfx::Bitmap>& images) override;
    void Show(bool activate) override;
    void Hide() override;
    void Minimize() override;
    void Restore() override;
    void Present(const gfx::Bitmap& frame, const std::vector<TRect>& rects) override;
    void SetCursor(TCursor cursor) override;
    void CaptureMouse(bool on) override;
    void SetTextInputRect(const TRect& rect) override;

    int Id() const { return id_; }
    WindowEvents& Events() { return events_; }
    const TRect& Bounds() const { return bounds_; }
    bool Shown() const { return shown_; }
    bool Minimized() const { return minimized_; }
    // Whether a click may make it the active window (not a hint's window).
    bool TakesFocus() const { return takesFocus_; }
    // Puts the window back on the page at the size the backend's scale
    // gives its bounds.
    void Place();

private:
    WebWindowHost& backend_;
    WindowEvents& events_;
    int id_;
    TRect bounds_;
    bool shown_ = false;
    bool minimized_ = false;
    bool takesFocus_ = true;
    std::vector<std::uint8_t> rgba_;  // a presented rectangle, as the page takes it
};

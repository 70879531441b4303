#include "platform/backend_sdl/web/web_window.h"

#include "platform/backend_sdl/web/web_page.h"
#include "platform/graphics/bitmap.h"

#include <algorithm>

namespace {

const char* CssCursor(TCursor cursor)
{
    switch (cursor) {
    case crSizeNESW: return "nesw-resize";
    case crSizeNS: return "ns-resize";
    case crSizeNWSE: return "nwse-resize";
    case crSizeWE: return "ew-resize";
    case crHandPoint: return "pointer";
    default: return "default";
    }
}

}  // namespace

WebWindow::WebWindow(WebWindowHost& backend, WindowEvents& events, int id, const TRect& bounds)
    : backend_(backend), events_(events), id_(id), bounds_(bounds)
{
    web_page_create_window(id_);
    Place();
}

WebWindow::~WebWindow()
{
    backend_.Forget(*this);
    web_page_destroy_window(id_);
}

void WebWindow::Place()
{
    web_page_set_bounds(id_, bounds_.Left, bounds_.Top, std::max(bounds_.Width(), 1), std::max(bounds_.Height(), 1));
}

void WebWindow::SetBounds(const TRect& screenBounds)
{
    bounds_ = screenBounds;
    Place();
}

// The page's title and icon are the program's own (the page's head).
void WebWindow::SetTitle(const std::string&) {}
void WebWindow::SetIcon(const std::vector<gfx::Bitmap>&) {}

void WebWindow::Show(bool activate)
{
    shown_ = true;
    takesFocus_ = activate;
    if (!minimized_)
        web_page_show_window(id_, 1);
    if (activate)
        backend_.Activate(this, false);
}

void WebWindow::Hide()
{
    shown_ = false;
    web_page_show_window(id_, 0);
    backend_.Deactivate(*this);
}

void WebWindow::Minimize()
{
    minimized_ = true;
    web_page_show_window(id_, 0);
    backend_.Deactivate(*this);
    backend_.MinimizedChanged();
}

void WebWindow::Restore()
{
    minimized_ = false;
    if (shown_)
        web_page_show_window(id_, 1);
    backend_.MinimizedChanged();
}

void WebWindow::Present(const gfx::Bitmap& frame, const std::vector<TRect>& rects)
{
    const TRect limit{0, 0, frame.width, frame.height};
    for (const TRect& r : rects) {
        const TRect c = r.Intersect(limit);
        if (c.IsEmpty())
            continue;
        // 0xAARRGGBB to the bytes R, G, B, A; the frame is opaque.
        rgba_.resize(static_cast<std::size_t>(c.Width()) * c.Height() * 4);
        std::uint8_t* out = rgba_.data();
        for (int y = c.Top; y < c.Bottom; ++y) {
            const std::uint32_t* row = frame.pixels.data() + static_cast<std::size_t>(y) * frame.width;
            for (int x = c.Left; x < c.Right; ++x) {
                const std::uint32_t p = row[x];
                *out++ = static_cast<std::uint8_t>(p >> 16);
                *out++ = static_cast<std::uint8_t>(p >> 8);
                *out++ = static_cast<std::uint8_t>(p);
                *out++ = 0xFF;
            }
        }
        web_page_present(id_, rgba_.data(), c.Left, c.Top, c.Width(), c.Height());
    }
}

void WebWindow::SetCursor(TCursor cursor)
{
    web_page_set_cursor(id_, CssCursor(cursor));
}

void WebWindow::CaptureMouse(bool on)
{
    backend_.Capture(on ? this : nullptr);
}

void WebWindow::SetTextInputRect(const TRect& rect)
{
    web_page_text_input_rect(bounds_.Left + rect.Left, bounds_.Top + rect.Top, rect.Width(), rect.Height());
}

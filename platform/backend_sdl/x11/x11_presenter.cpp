// Frames go to a pixmap in the X server that is the window's background:
// the server paints the window from it when the window is mapped or
// uncovered, so nothing of the frame needs keeping in the program beyond
// the form's own, and no shared-memory image of SDL's (as large as the
// window) is made. Taken only where the window's pixels are laid out as
// the frame's (32 bits per pixel, 8 bits each of red, green and blue).
#include "platform/backend_sdl/native_presenter.h"

// Xlib's headers define names (Font, Window...) that clash with the
// framework's, so they stay inside this file.
#include <SDL_syswm.h>

#include <X11/Xutil.h>

#include <algorithm>

namespace {

class X11Presenter final : public NativePresenter {
public:
    X11Presenter(Display* display, ::Window window, Visual* visual, int depth)
        : display_(display), window_(window), visual_(visual), depth_(depth)
    {
    }

    ~X11Presenter() override
    {
        if (pixmap_)
            XFreePixmap(display_, pixmap_);
        if (gc_)
            XFreeGC(display_, gc_);
    }

    void Present(const gfx::Bitmap& frame, const std::vector<TRect>& rects) override
    {
        if (frame.IsEmpty())
            return;
        if (!pixmap_ || frame.width != width_ || frame.height != height_) {
            if (pixmap_)
                XFreePixmap(display_, pixmap_);
            width_ = frame.width;
            height_ = frame.height;
            pixmap_ = XCreatePixmap(display_, window_, static_cast<unsigned>(width_), static_cast<unsigned>(height_),
                                    static_cast<unsigned>(depth_));
            if (!gc_)
                gc_ = XCreateGC(display_, pixmap_, 0, nullptr);
            XSetWindowBackgroundPixmap(display_, window_, pixmap_);
        }
        XImage image{};
        image.width = frame.width;
        image.height = frame.height;
        image.format = ZPixmap;
        image.data = reinterpret_cast<char*>(const_cast<std::uint32_t*>(frame.pixels.data()));
        image.byte_order = LSBFirst;  // 0xAARRGGBB in memory on a little-endian machine
        image.bitmap_unit = 32;
        image.bitmap_bit_order = LSBFirst;
        image.bitmap_pad = 32;
        image.depth = depth_;
        image.bytes_per_line = frame.width * 4;
        image.bits_per_pixel = 32;
        image.red_mask = visual_->red_mask;
        image.green_mask = visual_->green_mask;
        image.blue_mask = visual_->blue_mask;
        if (!XInitImage(&image))
            return;
        const TRect all{0, 0, frame.width, frame.height};
        for (const TRect& r : rects) {
            const TRect c = r.Intersect(all);
            if (c.IsEmpty())
                continue;
            XPutImage(display_, pixmap_, gc_, &image, c.Left, c.Top, c.Left, c.Top, static_cast<unsigned>(c.Width()),
                      static_cast<unsigned>(c.Height()));
            XClearArea(display_, window_, c.Left, c.Top, static_cast<unsigned>(c.Width()),
                       static_cast<unsigned>(c.Height()), False);
        }
        // As SDL's own presenting does: the frame is on the server when this returns.
        XSync(display_, False);
    }

private:
    Display* display_;
    ::Window window_;
    Visual* visual_;
    int depth_;
    Pixmap pixmap_ = 0;
    GC gc_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace

std::unique_ptr<NativePresenter> NativePresenter::For(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    Display* display = info.info.x11.display;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, info.info.x11.window, &attributes) || !attributes.visual)
        return nullptr;
    const Visual* visual = attributes.visual;
    // The frame's own layout, and 32 bits per pixel in the server's images
    // of that depth.
    if (attributes.depth != 24 || visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 ||
        visual->blue_mask != 0xFF)
        return nullptr;
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    const bool fourBytes = formats && std::any_of(formats, formats + count, [](const XPixmapFormatValues& f) {
        return f.depth == 24 && f.bits_per_pixel == 32;
    });
    if (formats)
        XFree(formats);
    if (!fourBytes)
        return nullptr;
    return std::make_unique<X11Presenter>(display, info.info.x11.window, attributes.visual, attributes.depth);
}

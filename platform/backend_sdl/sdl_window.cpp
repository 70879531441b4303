#include "platform/backend_sdl/sdl_window.h"

#include "platform/backend_sdl/sdl_cursors.h"
#include "platform/backend_sdl/sdl_pointer.h"
#include "platform/backend_sdl/native_presenter.h"
#include "platform/backend_sdl/native_services.h"
#include "platform/backend_sdl/sdl_window_list.h"
#include "platform/graphics/bitmap.h"
#include "platform/text/exception.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr auto kEchoLifetime = std::chrono::seconds(1);
constexpr std::size_t kMaxRequests = 64;

int AtLeastOne(int v) { return std::max(v, 1); }

// Copies `rect` of the ARGB frame into the surface, converting when the
// surface keeps its pixels in another layout.
void CopyRect(const gfx::Bitmap& frame, SDL_Surface& surface, const TRect& rect)
{
    const auto* src = frame.pixels.data() + static_cast<std::size_t>(rect.Top) * frame.width + rect.Left;
    auto* dst = static_cast<Uint8*>(surface.pixels) + static_cast<std::size_t>(rect.Top) * surface.pitch +
                static_cast<std::size_t>(rect.Left) * surface.format->BytesPerPixel;
    const int srcPitch = frame.width * 4;
    const Uint32 format = surface.format->format;
    // XRGB8888 has the same bytes as ARGB8888; the alpha byte is ignored.
    if (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888) {
        const std::size_t rowBytes = static_cast<std::size_t>(rect.Width()) * 4;
        for (int y = 0; y < rect.Height(); ++y)
            std::memcpy(dst + static_cast<std::size_t>(y) * surface.pitch, src + static_cast<std::size_t>(y) * frame.width,
                        rowBytes);
        return;
    }
    SDL_ConvertPixels(rect.Width(), rect.Height(), SDL_PIXELFORMAT_ARGB8888, src, srcPitch, format, dst, surface.pitch);
}

} // namespace

SdlWindow::SdlWindow(SdlWindowList& windows, SdlCursors& cursors, WindowEvents& events, const TRect& bounds,
                     const std::string& titleUtf8, bool systemMovesWindows)
    : windows_(windows), cursors_(cursors), events_(events), bounds_(bounds)
{
    window_ = SDL_CreateWindow(titleUtf8.c_str(), bounds.Left, bounds.Top, AtLeastOne(bounds.Width()),
                               AtLeastOne(bounds.Height()), SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (!window_)
        throw Exception(std::string("Cannot create a window: ") + SDL_GetError());
    id_ = SDL_GetWindowID(window_);
    // Where the system places windows, a press on the form's mover starts
    // the system's interactive move.
    if (systemMovesWindows)
        SDL_SetWindowHitTest(window_, &SdlWindow::HitTest, this);
    windows_.Add(id_, *this);
}

SDL_HitTestResult SdlWindow::HitTest(SDL_Window*, const SDL_Point* point, void* self)
{
    auto& window = *static_cast<SdlWindow*>(self);
    return window.events_.WindowMovesFrom({point->x, point->y}) ? SDL_HITTEST_DRAGGABLE : SDL_HITTEST_NORMAL;
}

SdlWindow::~SdlWindow()
{
    presenter_.reset();
    windows_.Remove(id_, *this);
    SDL_DestroyWindow(window_);
}

void SdlWindow::Remember(std::deque<Request>& requests, TPoint value)
{
    requests.push_back({value, std::chrono::steady_clock::now()});
    if (requests.size() > kMaxRequests)
        requests.pop_front();
}

bool SdlWindow::IsEcho(std::deque<Request>& requests, TPoint value, TPoint latest)
{
    const auto now = std::chrono::steady_clock::now();
    while (!requests.empty() && now - requests.front().at > kEchoLifetime)
        requests.pop_front();
    const auto it = std::find_if(requests.begin(), requests.end(), [&](const Request& r) { return r.value == value; });
    if (it != requests.end()) {
        requests.erase(requests.begin(), it + 1);
        return true;
    }
    return value == latest;
}

void SdlWindow::SetBounds(const TRect& screenBounds)
{
    const TRect old = bounds_;
    bounds_ = screenBounds;
    if (screenBounds.Left != old.Left || screenBounds.Top != old.Top) {
        Remember(requestedPositions_, {screenBounds.Left, screenBounds.Top});
        SDL_SetWindowPosition(window_, screenBounds.Left, screenBounds.Top);
    }
    if (screenBounds.Width() != old.Width() || screenBounds.Height() != old.Height()) {
        const TPoint size{AtLeastOne(screenBounds.Width()), AtLeastOne(screenBounds.Height())};
        Remember(requestedSizes_, size);
        SDL_SetWindowSize(window_, size.x, size.y);
    }
}

void SdlWindow::SetTitle(const std::string& utf8)
{
    SDL_SetWindowTitle(window_, utf8.c_str());
}

void SdlWindow::SetIcon(const std::vector<gfx::Bitmap>& images)
{
    if (SetNativeWindowIcons(window_, images))
        return;
    const auto largest = std::max_element(images.begin(), images.end(), [](const gfx::Bitmap& a, const gfx::Bitmap& b) {
        return a.width * a.height < b.width * b.height;
    });
    if (largest == images.end() || largest->IsEmpty())
        return;
    // SDL only reads the pixels.
    auto* pixels = const_cast<std::uint32_t*>(largest->pixels.data());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, largest->width, largest->height, 32,
                                                              largest->width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

void SdlWindow::Show(bool activate)
{
    shown_ = true;
    SDL_ShowWindow(window_);
    if (activate)
        SDL_RaiseWindow(window_);
    // SDL_ShowWindow returns once the window is mapped; put the last frame
    // (kept in the surface) on it now rather than after an expose round trip.
    if (presented_)
        SDL_UpdateWindowSurface(window_);
}

void SdlWindow::Hide()
{
    shown_ = false;
    SDL_HideWindow(window_);
}

void SdlWindow::Minimize()
{
    minimized_ = true;
    SDL_MinimizeWindow(window_);
}

void SdlWindow::Restore()
{
    minimized_ = false;
    SDL_RestoreWindow(window_);
}

void SdlWindow::Present(const gfx::Bitmap& frame, const std::vector<TRect>& rects)
{
    if (!presenterSought_) {
        presenterSought_ = true;
        presenter_ = NativePresenter::For(window_);
    }
    if (presenter_) {
        presenter_->Present(frame, rects);
        return;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface)
        return;
    // Right after a resize the surface may still have the old size; only
    // what both hold is copied, and the next paint brings the rest.
    const TRect limit{0, 0, std::min(frame.width, surface->w), std::min(frame.height, surface->h)};
    std::vector<SDL_Rect> updated;
    updated.reserve(rects.size());
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return;
    for (const TRect& r : rects) {
        const TRect clipped = r.Intersect(limit);
        if (clipped.IsEmpty())
            continue;
        CopyRect(frame, *surface, clipped);
        updated.push_back({clipped.Left, clipped.Top, clipped.Width(), clipped.Height()});
    }
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    if (!updated.empty()) {
        SDL_UpdateWindowSurfaceRects(window_, updated.data(), static_cast<int>(updated.size()));
        presented_ = true;
    }
}

void SdlWindow::SetCursor(TCursor cursor)
{
    cursors_.Show(cursor);
}

void SdlWindow::CaptureMouse(bool on)
{
    SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
    windows_.SetCapturing(on ? this : nullptr, on ? PointerPosition(window_) : TPoint{});
}

void SdlWindow::SetTextInputRect(const TRect& rect)
{
    SDL_Rect r{rect.Left, rect.Top, rect.Width(), rect.Height()};
    windows_.SetTextInputRect(id_, r);
    SDL_SetTextInputRect(&r);
}

void SdlWindow::StartTextInput()
{
    SDL_StartTextInput();
}

void SdlWindow::StopTextInput()
{
    SDL_StopTextInput();
}

void SdlWindow::HandleWindowEvent(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_MOVED: {
        const TPoint at{event.data1, event.data2};
        if (IsEcho(requestedPositions_, at, {bounds_.Left, bounds_.Top}))
            return;
        bounds_ = Bounds(at.x, at.y, bounds_.Width(), bounds_.Height());
        events_.WindowMovedBySystem(at);
        return;
    }
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        const TPoint size{event.data1, event.data2};
        if (IsEcho(requestedSizes_, size, {AtLeastOne(bounds_.Width()), AtLeastOne(bounds_.Height())}))
            return;
        bounds_ = Bounds(bounds_.Left, bounds_.Top, size.x, size.y);
        events_.WindowResizedBySystem(size.x, size.y);
        return;
    }
    case SDL_WINDOWEVENT_MINIMIZED:
        // The form ignores the report of a minimise it asked for itself.
        minimized_ = true;
        events_.WindowMinimizedBySystem();
        return;
    case SDL_WINDOWEVENT_RESTORED:
        minimized_ = false;
        events_.WindowRestoredBySystem();
        return;
    case SDL_WINDOWEVENT_LEAVE:
        events_.WindowMouseLeave();
        return;
    case SDL_WINDOWEVENT_CLOSE:
        events_.WindowCloseRequested();
        return;
    case SDL_WINDOWEVENT_EXPOSED:
        events_.WindowExposed();
        return;
    default:
        return;
    }
}

void* SdlWindow::SystemHandle() const
{
    return NativeWindowHandle(window_);
}

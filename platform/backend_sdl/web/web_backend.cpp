#include "platform/backend_sdl/web/web_backend.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMaxScale = 4;

int ScaleFor(double ratio)
{
    return std::clamp(static_cast<int>(std::lround(ratio)), 1, kMaxScale);
}

}  // namespace

WebBackend::WebBackend() : scale_(ScaleFor(web_page_ratio())), ratio_(web_page_ratio())
{
    web_page_start();
}

// The program has ended: the page says so, with a way to start it again.
WebBackend::~WebBackend()
{
    web_page_ended();
}

std::unique_ptr<NativeWindow> WebBackend::CreateNativeWindow(WindowEvents& events, const TRect& screenBounds,
                                                             const std::string&)
{
    const int id = nextWindowId_++;
    WebWindowHost& host = *this;
    auto window = std::make_unique<WebWindow>(host, events, id, screenBounds);
    windows_[id] = window.get();
    return window;
}

void WebBackend::Forget(WebWindow& window)
{
    windows_.erase(window.Id());
    if (active_ == &window)
        active_ = nullptr;
    if (capturing_ == &window)
        capturing_ = nullptr;
    if (pressed_ == &window)
        pressed_ = nullptr;
    if (hovered_ == &window)
        hovered_ = nullptr;
}

WebWindow* WebBackend::ById(int id) const
{
    const auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : it->second;
}

TRect WebBackend::ScreenRect() const
{
    return Bounds(0, 0, std::max(web_page_screen_width(), 1), std::max(web_page_screen_height(), 1));
}

// ---- activation ----------------------------------------------------------------

void WebBackend::Activate(WebWindow* window, bool clicked)
{
    if (window == active_)
        return;
    const int before = active_ ? active_->Id() : 0;
    const int after = window ? window->Id() : 0;
    active_ = window;
    // By number: a form may close a window while it is told.
    posted_.push_back([this, before, after, clicked] {
        if (WebWindow* w = ById(before))
            w->Events().WindowDeactivated();
        if (WebWindow* w = ById(after))
            w->Events().WindowActivated(clicked);
    });
}

void WebBackend::Deactivate(WebWindow& window)
{
    if (active_ == &window)
        Activate(nullptr, false);
}

// ---- the event loop ------------------------------------------------------------

bool WebBackend::ProcessEvents(std::optional<std::chrono::steady_clock::time_point> deadline)
{
    if (!woken_ && posted_.empty()) {
        int timeoutMs = -1;
        if (deadline) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Now()).count();
            timeoutMs = static_cast<int>(std::clamp<long long>(left, 0, 24 * 3600 * 1000));
        }
        web_page_wait(timeoutMs);
    }
    woken_ = false;
    for (auto told = std::move(posted_); const auto& tell : told)
        tell();
    WebPageEvent event;
    std::string text;
    while (NextEvent(event, text))
        Dispatch(event, text);
    if (source_) {
        const std::vector<WaitSource::Watch> none;
        source_->Dispatch(none);
    }
    return true;
}

bool WebBackend::NextEvent(WebPageEvent& event, std::string& text)
{
    char buffer[256];
    const int needed = web_page_next_event(&event.kind, buffer, sizeof buffer);
    if (needed == 0)
        return false;
    if (needed <= static_cast<int>(sizeof buffer)) {
        text.assign(buffer, static_cast<std::size_t>(needed - 1));
    } else {
        text.assign(static_cast<std::size_t>(needed), '\0');
        web_page_event_text(text.data(), needed);
        text.resize(static_cast<std::size_t>(needed - 1));
    }
    return true;
}

void WebBackend::Dispatch(const WebPageEvent& event, const std::string& text)
{
    switch (event.kind) {
    case WebPageEvent::kMouseDown:
    case WebPageEvent::kMouseMove:
    case WebPageEvent::kMouseUp:
        DispatchMouse(event);
        return;
    case WebPageEvent::kKeyDown:
        if (WebWindow* w = KeyWindow())
            w->Events().WindowKeyDown(static_cast<TKey>(event.key), static_cast<TShiftState>(event.shift));
        return;
    case WebPageEvent::kText:
        if (WebWindow* w = KeyWindow())
            w->Events().WindowTextInput(text);
        return;
    case WebPageEvent::kComposition:
        if (WebWindow* w = KeyWindow())
            w->Events().WindowTextEditing(text, event.cursor, 0);
        return;
    case WebPageEvent::kPageFocus:
        // The page came back: its last active window, else the first one
        // shown that takes the focus.
        if (!active_)
            for (const auto& [id, w] : windows_)
                if (w->Shown() && !w->Minimized() && w->TakesFocus()) {
                    Activate(w, false);
                    break;
                }
        return;
    case WebPageEvent::kPageBlur:
        Activate(nullptr, false);
        return;
    case WebPageEvent::kScale:
        FollowRatio();
        return;
    case WebPageEvent::kClipboardText:
    case WebPageEvent::kClipboardHasText:
        clipboard_.Answered(event, text);
        return;
    case WebPageEvent::kRestore: {
        std::vector<int> ids;
        for (const auto& [id, w] : windows_)
            if (w->Minimized())
                ids.push_back(id);
        for (const int id : ids)
            if (WebWindow* w = ById(id)) {
                w->Restore();
                w->Events().WindowRestoredBySystem();
            }
        return;
    }
    default:
        return;
    }
}

void WebBackend::DispatchMouse(const WebPageEvent& event)
{
    pointer_ = {event.x, event.y};
    WebWindow* under = ById(event.window);
    if (under && (!under->Shown() || under->Minimized()))
        under = nullptr;
    // A capture or a press keeps the pointer's window.
    WebWindow* target = capturing_ ? capturing_ : pressed_ ? pressed_ : under;
    if (hovered_ && hovered_ != under && hovered_ != target) {
        WebWindow* left = hovered_;
        hovered_ = nullptr;
        left->Events().WindowMouseLeave();
    }
    if (!capturing_ && !pressed_)
        hovered_ = under;
    const TShiftState shift = static_cast<TShiftState>(event.shift);
    const TShiftState buttons = ssLeft | ssRight | ssMiddle;
    if (event.kind == WebPageEvent::kMouseDown && target) {
        pressed_ = target;
        if (target != active_ && target->TakesFocus()) {
            Activate(target, true);
            for (auto told = std::move(posted_); const auto& tell : told)
                tell();
        }
    }
    if (event.kind == WebPageEvent::kMouseUp && (shift & buttons) == 0)
        pressed_ = nullptr;
    if (!target || !ById(target->Id()))
        return;
    const TPoint p{event.x - target->Bounds().Left, event.y - target->Bounds().Top};
    if (event.kind == WebPageEvent::kMouseMove) {
        target->Events().WindowMouseMove(p, shift);
        return;
    }
    if (event.button < mbLeft || event.button > mbMiddle)
        return;
    const auto button = static_cast<TMouseButton>(event.button);
    if (event.kind == WebPageEvent::kMouseDown)
        target->Events().WindowMouseDown(p, button, shift, std::max(event.clicks, 1));
    else
        target->Events().WindowMouseUp(p, button, shift);
}

void WebBackend::FollowRatio()
{
    const double ratio = web_page_ratio();
    const int scale = ScaleFor(ratio);
    const double factor = ratio / ratio_;
    ratio_ = ratio;
    const bool scaleChanged = scale != scale_;
    scale_ = scale;
    std::vector<int> ids;
    for (const auto& [id, w] : windows_)
        ids.push_back(id);
    for (const int id : ids) {
        WebWindow* w = ById(id);
        if (!w)
            continue;
        // The window stays where it was on the page.
        const TPoint at{static_cast<int>(std::lround(w->Bounds().Left * factor)),
                        static_cast<int>(std::lround(w->Bounds().Top * factor))};
        if (scaleChanged) {
            w->Events().WindowScaleChanged(at);
        } else {
            w->SetBounds(Bounds(at.x, at.y, w->Bounds().Width(), w->Bounds().Height()));
            w->Events().WindowMovedBySystem(at);
        }
    }
}

// ---- the rest ----------------------------------------------------------------------

bool WebBackend::OpenUrl(const std::string& address, NativeWindow*, int)
{
    return web_page_open_url(address.c_str()) != 0;
}

void WebBackend::ShowMessageBox(const std::string& captionUtf8, const std::string& textUtf8, MessageBoxIcon icon)
{
    web_page_message_box(captionUtf8.c_str(), textUtf8.c_str(), static_cast<int>(icon));
    // Modal: the page's dialog takes the input meanwhile; what else comes
    // is dropped, except the clipboard's answers, kept for their handlers.
    for (;;) {
        web_page_wait(-1);
        WebPageEvent event;
        std::string text;
        while (NextEvent(event, text)) {
            if (event.kind == WebPageEvent::kMessageBoxClosed)
                return;
            if (event.kind == WebPageEvent::kClipboardText || event.kind == WebPageEvent::kClipboardHasText ||
                event.kind == WebPageEvent::kScale)
                Dispatch(event, text);
        }
    }
}

void WebBackend::MinimizeAll()
{
    std::vector<int> ids;
    for (const auto& [id, w] : windows_)
        if (w->Shown() && !w->Minimized())
            ids.push_back(id);
    for (const int id : ids)
        if (WebWindow* w = ById(id)) {
            w->Minimize();
            w->Events().WindowMinimizedBySystem();
        }
}

bool WebBackend::ApplicationMinimized() const
{
    bool anyShown = false;
    for (const auto& [id, w] : windows_) {
        if (!w->Shown())
            continue;
        anyShown = true;
        if (!w->Minimized())
            return false;
    }
    return anyShown;
}

void WebBackend::MinimizedChanged()
{
    web_page_minimized(ApplicationMinimized() ? 1 : 0);
}

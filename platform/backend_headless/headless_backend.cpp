#include "platform/backend_headless/headless_backend.h"

#include "platform/core/scaling.h"

#include <algorithm>
#include <cstdlib>

HeadlessBackend::HeadlessBackend() = default;

HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::FitScaleToFirstWindow(int width, int height)
{
    if (fittedScale_)
        return;
    const int asked = scale_;
    scale_ = scaling::LargestFittingScale(width, height, workArea_.value_or(screen_), asked);
    fittedScale_ = ScaleFit{asked, scale_};
}

void HeadlessBackend::ChangeScale(int scale)
{
    if (scale == scale_)
        return;
    scale_ = scale;
    // A form may close a window while it is told: each one still there.
    for (HeadlessWindow* window : std::vector<HeadlessWindow*>(windows_))
        if (std::find(windows_.begin(), windows_.end(), window) != windows_.end())
            window->Events().WindowScaleChanged({window->Bounds().Left, window->Bounds().Top});
}

std::unique_ptr<NativeWindow> HeadlessBackend::CreateNativeWindow(WindowEvents& events, const TRect& bounds,
                                                                  const std::string& title)
{
    auto window = std::make_unique<HeadlessWindow>(*this, events, bounds, title);
    windows_.push_back(window.get());
    return window;
}

bool HeadlessBackend::ProcessEvents(std::optional<std::chrono::steady_clock::time_point> deadline)
{
    if (!script_.empty()) {
        auto step = std::move(script_.front());
        script_.pop_front();
        step();
        return true;
    }
    // Nothing scripted: let time pass to the deadline so timers can run.
    if (deadline && *deadline > now_)
        now_ = *deadline;
    return false;
}

bool HeadlessBackend::OpenUrl(const std::string& address, NativeWindow*, int)
{
    openedUrls_.push_back(address);
    return openUrlResult_;
}

void HeadlessBackend::ShowMessageBox(const std::string& caption, const std::string& text, MessageBoxIcon icon)
{
    messageBoxes_.push_back({caption, text, icon});
}

void HeadlessBackend::MinimizeAll()
{
    applicationMinimized_ = true;
    for (HeadlessWindow* w : windows_)
        if (w->Shown() && !w->Minimized())
            w->Minimize();
}

void HeadlessBackend::WindowDestroyed(HeadlessWindow* window)
{
    std::erase(windows_, window);
    if (active_ == window)
        active_ = nullptr;
    if (captured_ == window)
        captured_ = nullptr;
    if (hovered_ == window)
        hovered_ = nullptr;
    if (systemMove_ && systemMove_->window == window)
        systemMove_.reset();
}

void HeadlessBackend::WindowShown(HeadlessWindow* window, bool activate)
{
    // A shown window goes on top.
    std::erase(windows_, window);
    windows_.push_back(window);
    if (activate)
        Activate(window, false);
}

void HeadlessBackend::WindowHidden(HeadlessWindow* window)
{
    if (captured_ == window)
        captured_ = nullptr;
    if (active_ == window) {
        active_ = nullptr;
        window->Events().WindowDeactivated();
    }
}

void HeadlessBackend::Activate(HeadlessWindow* window, bool clicked)
{
    if (active_ == window)
        return;
    HeadlessWindow* old = active_;
    active_ = window;
    if (old)
        old->Events().WindowDeactivated();
    if (window)
        window->Events().WindowActivated(clicked);
}

HeadlessWindow* HeadlessBackend::WindowAt(TPoint screen) const
{
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
        if ((*it)->Shown() && !(*it)->Minimized() && (*it)->Bounds().Contains(screen))
            return *it;
    return nullptr;
}

HeadlessWindow* HeadlessBackend::MouseTarget() const
{
    return captured_ ? captured_ : WindowAt(pointer_);
}

namespace {

TPoint ToClient(const HeadlessWindow& w, TPoint screen)
{
    return {screen.x - w.Bounds().Left, screen.y - w.Bounds().Top};
}

TShiftState ButtonFlag(TMouseButton button)
{
    return button == mbLeft ? ssLeft : button == mbRight ? ssRight : ssMiddle;
}

} // namespace

void HeadlessBackend::MoveMouse(TPoint screen, TShiftState shift)
{
    pointer_ = screen;
    if (systemMove_) {
        const TRect& start = systemMove_->boundsStart;
        systemMove_->window->MoveBySystem({start.Left + screen.x - systemMove_->pointerStart.x,
                                           start.Top + screen.y - systemMove_->pointerStart.y});
        return;
    }
    HeadlessWindow* target = MouseTarget();
    if (hovered_ && hovered_ != target && !captured_)
        hovered_->Events().WindowMouseLeave();
    hovered_ = target;
    if (target)
        target->Events().WindowMouseMove(ToClient(*target, screen), shift | buttons_);
}

void HeadlessBackend::PressMouse(TMouseButton button, TShiftState shift)
{
    HeadlessWindow* target = MouseTarget();
    const auto interval = std::chrono::milliseconds(DoubleClickMilliseconds());
    const bool again = clickCount_ > 0 && button == lastPressButton_ && now_ - lastPress_ <= interval &&
                       std::abs(pointer_.x - lastPressPoint_.x) <= 2 && std::abs(pointer_.y - lastPressPoint_.y) <= 2;
    clickCount_ = again ? clickCount_ + 1 : 1;
    lastPress_ = now_;
    lastPressPoint_ = pointer_;
    lastPressButton_ = button;
    buttons_ |= ButtonFlag(button);
    if (!target)
        return;
    if (active_ != target)
        Activate(target, true);
    if (!placesWindows_ && button == mbLeft && target->Events().WindowMovesFrom(ToClient(*target, pointer_))) {
        systemMove_ = SystemMove{target, pointer_, target->Bounds()};
        return;
    }
    // A pressed button keeps the mouse with this window until released,
    // as a real pointer grab does.
    captured_ = target;
    target->Events().WindowMouseDown(ToClient(*target, pointer_), button, shift | buttons_, clickCount_);
}

void HeadlessBackend::ReleaseMouse(TMouseButton button, TShiftState shift)
{
    buttons_ &= ~ButtonFlag(button);
    if (systemMove_) {
        if (button == mbLeft)
            systemMove_.reset();
        return;
    }
    HeadlessWindow* target = MouseTarget();
    if (!(buttons_ & (ssLeft | ssRight | ssMiddle)))
        captured_ = nullptr;
    if (target)
        target->Events().WindowMouseUp(ToClient(*target, pointer_), button, shift | buttons_);
}

void HeadlessBackend::Click(TPoint screen, TMouseButton button)
{
    MoveMouse(screen);
    PressMouse(button);
    ReleaseMouse(button);
    AdvanceClock(std::chrono::milliseconds(DoubleClickMilliseconds() + 1));
}

void HeadlessBackend::DoubleClick(TPoint screen)
{
    MoveMouse(screen);
    PressMouse();
    ReleaseMouse();
    AdvanceClock(std::chrono::milliseconds(50));
    PressMouse();
    ReleaseMouse();
    AdvanceClock(std::chrono::milliseconds(DoubleClickMilliseconds() + 1));
}

void HeadlessBackend::Drag(TPoint from, TPoint to, int steps, TMouseButton button)
{
    MoveMouse(from);
    PressMouse(button);
    for (int i = 1; i <= steps; ++i)
        MoveMouse({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    ReleaseMouse(button);
    AdvanceClock(std::chrono::milliseconds(DoubleClickMilliseconds() + 1));
}

void HeadlessBackend::PressKey(TKey key, TShiftState shift)
{
    if (active_)
        active_->Events().WindowKeyDown(key, shift);
}

void HeadlessBackend::TypeText(const std::string& utf8)
{
    if (active_)
        active_->Events().WindowTextInput(utf8);
}

void HeadlessBackend::Compose(const std::string& utf8, int cursor, int targetLength)
{
    if (!active_)
        return;
    const auto characters = static_cast<int>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    active_->Events().WindowTextEditing(utf8, cursor < 0 ? characters : cursor, targetLength);
}

HeadlessWindow::HeadlessWindow(HeadlessBackend& backend, WindowEvents& events, const TRect& bounds, std::string title)
    : backend_(backend), events_(events), bounds_(bounds), title_(std::move(title))
{
}

HeadlessWindow::~HeadlessWindow()
{
    backend_.WindowDestroyed(this);
}

void HeadlessWindow::SetBounds(const TRect& bounds)
{
    // A system that places windows itself takes the size and keeps the place.
    bounds_ = backend_.PlacesWindows() ? bounds : ::Bounds(bounds_.Left, bounds_.Top, bounds.Width(), bounds.Height());
}

void HeadlessWindow::Show(bool activate)
{
    shown_ = true;
    backend_.WindowShown(this, activate && !minimized_);
}

void HeadlessWindow::Hide()
{
    shown_ = false;
    backend_.WindowHidden(this);
}

void HeadlessWindow::Minimize()
{
    minimized_ = true;
    backend_.WindowHidden(this);
}

void HeadlessWindow::Restore()
{
    minimized_ = false;
}

void HeadlessWindow::Present(const gfx::Bitmap& frame, const std::vector<TRect>& rects)
{
    ++presents_;
    presentedFrameSize_ = {frame.width, frame.height};
    presentedRects_ = rects;
}

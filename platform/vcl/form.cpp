#include "platform/vcl/form.h"

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/text/encoding.h"
#include "platform/vcl/application.h"
#include "platform/vcl/form_painter.h"
#include "platform/vcl/form_reader.h"
#include "platform/vcl/hint_window.h"

#include <algorithm>

TForm::TForm(TComponent* owner) : TWinControl(owner)
{
    SetVisible(false);
    SetParentFont(false);
}

TForm::~TForm()
{
    CancelHint();
    // The native window goes before the controls it reports to.
    window_.reset();
}

void TForm::InitializeForm()
{
    ReadFormDescriptions(*this);
}

void TForm::AfterConstruction()
{
    if (OnCreate)
        OnCreate(this);
}

template <typename F>
void TForm::Guarded(F&& f)
{
    try {
        f();
    } catch (...) {
        if (Application)
            Application->HandleException();
    }
}

// ---- bounds and window state -------------------------------------------

bool TForm::CanResize(int& width, int& height)
{
    bool resize = true;
    if (OnCanResize)
        OnCanResize(this, width, height, resize);
    return resize;
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    if ((width != Width() || height != Height()) && !Loading()) {
        if (!CanResize(width, height)) {
            // A refused size keeps the size; a requested move still happens.
            width = Width();
            height = Height();
        }
    }
    if (ApplyBounds(left, top, width, height))
        SendSize(windowState_ == wsMaximized ? SIZE_MAXIMIZED : SIZE_RESTORED);
}

bool TForm::ApplyBounds(int left, int top, int width, int height)
{
    const bool sizeChanged = width != Width() || height != Height();
    TControl::SetBounds(left, top, width, height);
    if (sizeChanged && frame_) {
        frame_ = std::make_unique<gfx::Bitmap>(std::max(Width(), 0), std::max(Height(), 0));
        damage_ = ClientRect();
    }
    if (window_)
        window_->SetBounds(BoundsRect());
    if (sizeChanged && frame_)
        UpdateNow();
    return sizeChanged;
}

void TForm::SendSize(std::uintptr_t sizeType)
{
    if (Loading())
        return;
    Perform(WM_SIZE, sizeType, MakeLParam(Width(), Height()));
}

void TForm::SetWindowState(TWindowState state)
{
    if (state == windowState_)
        return;
    if (!window_) {
        windowState_ = state;  // applied when the form is shown
        return;
    }
    const TWindowState old = windowState_;
    switch (state) {
    case wsMaximized: {
        if (old == wsNormal)
            normalBounds_ = BoundsRect();
        if (old == wsMinimized)
            window_->Restore();
        windowState_ = wsMaximized;
        const TRect area = Application->GetBackend().WorkArea().value_or(Application->GetBackend().ScreenRect());
        int width = area.Width();
        int height = area.Height();
        if (!CanResize(width, height)) {
            width = Width();
            height = Height();
        }
        ApplyBounds(area.Left, area.Top, width, height);
        SendSize(SIZE_MAXIMIZED);
        break;
    }
    case wsNormal:
        windowState_ = wsNormal;
        if (old == wsMinimized)
            window_->Restore();
        if (old == wsMaximized || (old == wsMinimized && restoreState_ == wsMaximized)) {
            int width = normalBounds_.Width();
            int height = normalBounds_.Height();
            if (!CanResize(width, height)) {
                width = Width();
                height = Height();
            }
            ApplyBounds(normalBounds_.Left, normalBounds_.Top, width, height);
        }
        SendSize(SIZE_RESTORED);
        break;
    case wsMinimized:
        if (old == wsNormal)
            normalBounds_ = BoundsRect();
        restoreState_ = old;
        windowState_ = wsMinimized;
        window_->Minimize();
        SendSize(SIZE_MINIMIZED);
        break;
    }
}

void TForm::Perform(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam)
{
    TMessage message{msg, wParam, lParam, 0};
    WndProc(message);
}

void TForm::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_SIZE:
        windowState_ = message.WParam == SIZE_MINIMIZED   ? wsMinimized
                       : message.WParam == SIZE_MAXIMIZED ? wsMaximized
                                                          : wsNormal;
        Realign();
        break;
    case WM_ACTIVATE: {
        const auto state = message.WParam & 0xFFFF;
        const bool wasActive = active_;
        active_ = state != WA_INACTIVE;
        if (active_) {
            if (!everActivated_) {
                everActivated_ = true;
                if (!activeControl_)
                    SelectNext(true);
            }
            if (!wasActive) {
                if (activeControl_)
                    activeControl_->FocusChanged(true);
                if (OnActivate)
                    OnActivate(this);
            }
        } else if (wasActive) {
            if (activeControl_)
                activeControl_->FocusChanged(false);
            if (OnDeactivate)
                OnDeactivate(this);
        }
        break;
    }
    default:
        break;
    }
}

// ---- showing, hiding, closing -------------------------------------------

void TForm::PlaceOnFirstShow()
{
    if (placed_)
        return;
    placed_ = true;
    const Backend& backend = Application->GetBackend();
    TRect area;
    switch (position_) {
    case poScreenCenter:
    case poDesktopCenter:
        area = backend.ScreenRect();
        break;
    case poMainFormCenter:
    case poOwnerFormCenter:
        if (TForm* main = Application->MainForm(); main && main != this && main->HasWindow()) {
            area = main->BoundsRect();
            break;
        }
        area = backend.ScreenRect();
        break;
    default:
        return;
    }
    ApplyBounds(area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2, Width(),
                Height());
}

void TForm::NotifyWindowCreated(TWinControl& control)
{
    // Each windowed control learns its size once when its window appears.
    for (TWinControl* child : control.TabList()) {
        if (child->OnResize)
            child->OnResize(child);
        NotifyWindowCreated(*child);
    }
}

void TForm::CreateWindow()
{
    if (window_)
        return;
    frame_ = std::make_unique<gfx::Bitmap>(std::max(Width(), 0), std::max(Height(), 0));
    if (!painter_)
        painter_ = std::make_unique<FormPainter>(*this);
    window_ = Application->GetBackend().CreateNativeWindow(*this, BoundsRect(), AnsiToUtf8(Caption()));
    UpdateWindowIcon();
    NotifyWindowCreated(*this);
    damage_ = ClientRect();
}

void TForm::SetIcon(std::vector<gfx::Bitmap> images)
{
    icon_ = std::move(images);
    UpdateWindowIcon();
}

void TForm::UpdateWindowIcon()
{
    if (!window_)
        return;
    window_->SetIcon(icon_.empty() && Application ? Application->Icon() : icon_);
}

void TForm::Show()
{
    if (Visible() && window_) {
        window_->Show(true);
        return;
    }
    PlaceOnFirstShow();
    CreateWindow();
    TControl::SetVisible(true);
    if (OnShow)
        OnShow(this);
    const TWindowState wanted = windowState_;
    if (wanted == wsMaximized) {
        windowState_ = wsNormal;
        SetWindowState(wsMaximized);
    }
    UpdateNow();
    window_->Show(wanted != wsMinimized);
    if (wanted == wsMinimized) {
        window_->Minimize();
        SendSize(SIZE_MINIMIZED);
    }
}

void TForm::Hide()
{
    if (!Visible())
        return;
    SetCaptureControl(nullptr);
    TControl::SetVisible(false);
    if (window_)
        window_->Hide();
    if (OnHide)
        OnHide(this);
}

void TForm::DoClose(TCloseAction& action)
{
    if (OnClose)
        OnClose(this, action);
}

void TForm::Close()
{
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    if (!canClose)
        return;
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone)
        return;
    if (Application && Application->MainForm() == this) {
        Hide();
        Application->Terminate();
        return;
    }
    if (action == caMinimize)
        SetWindowState(wsMinimized);
    else
        Hide();
}

// ---- focus --------------------------------------------------------------

void TForm::SetActiveControl(TWinControl* control)
{
    if (control == activeControl_)
        return;
    TWinControl* old = activeControl_;
    activeControl_ = control;
    if (old)
        old->FocusChanged(false);
    if (control)
        control->FocusChanged(true);
}

namespace {

void CollectTabOrder(const TWinControl& parent, std::vector<TWinControl*>& out)
{
    for (TWinControl* child : parent.TabList()) {
        out.push_back(child);
        CollectTabOrder(*child, out);
    }
}

} // namespace

void TForm::SelectNext(bool forward)
{
    std::vector<TWinControl*> all;
    CollectTabOrder(*this, all);
    std::vector<TWinControl*> stops;
    for (TWinControl* c : all)
        if (c->TabStop() && c->CanFocus())
            stops.push_back(c);
    if (stops.empty())
        return;
    const auto it = std::find(stops.begin(), stops.end(), activeControl_);
    std::size_t next;
    if (it == stops.end())
        next = forward ? 0 : stops.size() - 1;
    else {
        const std::size_t at = static_cast<std::size_t>(it - stops.begin());
        next = forward ? (at + 1) % stops.size() : (at + stops.size() - 1) % stops.size();
    }
    SetActiveControl(stops[next]);
}

// ---- bookkeeping --------------------------------------------------------

namespace {

// Whether `c` is `ancestor` or lies inside it.
bool Inside(const TControl* c, const TControl* ancestor)
{
    for (; c; c = c->Parent())
        if (c == ancestor)
            return true;
    return false;
}

constexpr auto kHintPause = std::chrono::milliseconds(500);
constexpr auto kHintHidePause = std::chrono::milliseconds(2500);

} // namespace

void TForm::ControlDestroying(TControl* control)
{
    if (control == hintWindow_)
        hintWindow_ = nullptr;
    if (hintControl_ == control)
        CancelHint();
    if (popup_ == control)
        popup_ = nullptr;
    if (hover_ == control)
        hover_ = nullptr;
    if (clicked_ == control)
        clicked_ = nullptr;
    if (capture_ == control)
        SetCaptureControl(nullptr);
    if (activeControl_ == control)
        activeControl_ = nullptr;
}

void TForm::ControlHidden(TControl* control)
{
    // Hiding a control (or a parent of it) takes away the mouse and focus.
    const auto inside = [&](TControl* c) { return Inside(c, control); };
    if (inside(hintControl_))
        CancelHint();
    if (inside(popup_))
        popup_ = nullptr;
    if (inside(hover_))
        hover_ = nullptr;
    if (inside(clicked_))
        clicked_ = nullptr;
    if (inside(capture_))
        SetCaptureControl(nullptr);
    if (inside(activeControl_)) {
        TWinControl* old = activeControl_;
        activeControl_ = nullptr;
        old->FocusChanged(false);
    }
}

void TForm::CursorChanged(TControl* control)
{
    if (control == hover_ || control == capture_)
        UpdateCursor();
}

void TForm::SetCaptureControl(TControl* control)
{
    if (control == capture_)
        return;
    capture_ = control;
    if (window_)
        window_->CaptureMouse(control != nullptr);
    UpdateCursor();
}

void TForm::UpdateCursor()
{
    if (!window_)
        return;
    TCursor cursor = crDefault;
    for (TControl* c = capture_ ? capture_ : hover_; c && cursor == crDefault; c = c->Parent())
        cursor = c->Cursor();
    window_->SetCursor(cursor);
}

// ---- painting -------------------------------------------------------------

void TForm::Paint(gfx::Canvas& canvas)
{
    canvas.FillRect(ClientRect(), Color());
}

void TForm::InvalidateFormRect(const TRect& formRect)
{
    if (!frame_)
        return;
    damage_ = damage_.Union(formRect.Intersect(ClientRect()));
}

void TForm::UpdateNow()
{
    if (!frame_ || !window_ || damage_.IsEmpty())
        return;
    const TRect rect = damage_;
    damage_ = {};
    painter_->Paint(*frame_, rect);
    window_->Present(*frame_, {rect});
}

// ---- input from the window ------------------------------------------------

TControl* TForm::ControlAt(TPoint formPoint)
{
    TControl* found = this;
    TPoint local = formPoint;
    while (auto* parent = dynamic_cast<TWinControl*>(found)) {
        TControl* child = parent->ControlAtPos(local);
        if (!child)
            break;
        local = {local.x - child->Left(), local.y - child->Top()};
        found = child;
    }
    return found;
}

void TForm::CancelHint()
{
    if (hintTimer_ && Application)
        Application->KillTimer(hintTimer_);
    hintTimer_ = 0;
    hintControl_ = nullptr;
    if (hintWindow_ && hintWindow_->Visible())
        hintWindow_->SetVisible(false);
}

void TForm::ShowHintFor(TControl* control)
{
    hintTimer_ = 0;
    if (!Application || control != hover_ || capture_)
        return;
    if (!hintWindow_) {
        hintWindow_ = Create<THintWindow>();
        hintWindow_->SetParent(this);
    }
    const TPoint pointer = FormToClient(ScreenToClient(Application->GetBackend().CursorPos()));
    hintWindow_->ActivateHint({pointer.x, pointer.y + 20}, control->Hint());
    hintTimer_ = Application->SetTimer(kHintHidePause, [this] {
        hintTimer_ = 0;
        if (hintWindow_)
            hintWindow_->SetVisible(false);
    });
}

const THintWindow* TForm::VisibleHint() const
{
    return hintWindow_ && hintWindow_->Visible() ? hintWindow_ : nullptr;
}

bool TForm::ClosePopupUnless(TControl* target)
{
    if (!popup_ || Inside(target, popup_))
        return false;
    TWinControl* popup = popup_;
    popup_ = nullptr;
    popup->SetVisible(false);
    return true;
}

void TForm::SetHover(TControl* control)
{
    if (control == hover_)
        return;
    TControl* old = hover_;
    hover_ = control;
    CancelHint();
    if (control && Application && !capture_ && control->ShowHint() && !control->Hint().empty()) {
        hintControl_ = control;
        hintTimer_ = Application->SetTimer(kHintPause, [this, control] { ShowHintFor(control); });
    }
    if (old)
        old->MouseLeave();
    if (control)
        control->MouseEnter();
    UpdateCursor();
}

void TForm::WindowMouseDown(TPoint p, TMouseButton button, TShiftState shift, int clickCount)
{
    Guarded([&] {
        CancelHint();
        TControl* target = capture_ ? capture_ : ControlAt(p);
        if (ClosePopupUnless(target))
            return;  // the press that closes a menu goes nowhere else
        const bool isDouble = clickCount >= 2 && clickCount % 2 == 0;
        if (button == mbLeft) {
            SetCaptureControl(target);
            clicked_ = isDouble ? nullptr : target;
            if (auto* win = dynamic_cast<TWinControl*>(target); win && win->TakesFocusOnClick() && win->CanFocus())
                SetActiveControl(win);
        }
        const TPoint local = target->FormToClient(p);
        if (isDouble) {
            target->DblClick();
            shift |= ssDouble;
        }
        target->MouseDown(button, shift, local.x, local.y);
    });
}

void TForm::WindowMouseMove(TPoint p, TShiftState shift)
{
    Guarded([&] {
        TControl* under = ControlAt(p);
        SetHover(under);
        TControl* target = capture_ ? capture_ : under;
        const TPoint local = target->FormToClient(p);
        target->MouseMove(shift, local.x, local.y);
    });
}

void TForm::WindowMouseUp(TPoint p, TMouseButton button, TShiftState shift)
{
    Guarded([&] {
        TControl* target = (button == mbLeft && capture_) ? capture_ : ControlAt(p);
        TControl* clicked = button == mbLeft ? clicked_ : nullptr;
        if (button == mbLeft) {
            SetCaptureControl(nullptr);
            clicked_ = nullptr;
        }
        const TPoint local = target->FormToClient(p);
        target->MouseUp(button, shift, local.x, local.y);
        // The click goes to the pressed control when released over it.
        if (clicked && clicked == target && target->ClientRect().Contains(local))
            target->Click();
        SetHover(ControlAt(p));
    });
}

void TForm::WindowMouseLeave()
{
    if (!capture_)
        SetHover(nullptr);
    CancelHint();
}

void TForm::WindowKeyDown(TKey key, TShiftState shift)
{
    Guarded([&] {
        CancelHint();
        if (popup_) {
            popup_->KeyDown(key, shift);
            return;
        }
        if (activeControl_ && activeControl_->KeyDown(key, shift))
            return;
        if (key == VK_TAB && !(shift & (ssCtrl | ssAlt)))
            SelectNext(!(shift & ssShift));
    });
}

void TForm::WindowTextInput(const std::string& utf8)
{
    Guarded([&] {
        if (activeControl_ && !popup_)
            activeControl_->KeyPress(Utf8ToAnsi(utf8));
    });
}

void TForm::WindowTextEditing(const std::string& utf8, int cursor)
{
    Guarded([&] {
        if (activeControl_)
            activeControl_->TextEditing(Utf8ToAnsi(utf8), cursor);
    });
}

void TForm::WindowActivated(bool clicked)
{
    Guarded([&] { Perform(WM_ACTIVATE, clicked ? WA_CLICKACTIVE : WA_ACTIVE, 0); });
}

void TForm::WindowDeactivated()
{
    Guarded([&] {
        CancelHint();
        ClosePopupUnless(nullptr);
        Perform(WM_ACTIVATE, WA_INACTIVE, 0);
    });
}

void TForm::WindowMovedBySystem(TPoint topLeft)
{
    Guarded([&] { SetBounds(topLeft.x, topLeft.y, Width(), Height()); });
}

void TForm::WindowResizedBySystem(int width, int height)
{
    Guarded([&] {
        SetBounds(Left(), Top(), width, height);
        // The size check may have changed the request; put the window right.
        if ((width != Width() || height != Height()) && window_)
            window_->SetBounds(BoundsRect());
    });
}

void TForm::WindowMinimizedBySystem()
{
    Guarded([&] {
        if (windowState_ == wsMinimized)
            return;
        if (windowState_ == wsNormal)
            normalBounds_ = BoundsRect();
        restoreState_ = windowState_;
        windowState_ = wsMinimized;
        SendSize(SIZE_MINIMIZED);
    });
}

void TForm::WindowRestoredBySystem()
{
    Guarded([&] {
        if (windowState_ != wsMinimized)
            return;
        windowState_ = restoreState_;
        SendSize(restoreState_ == wsMaximized ? SIZE_MAXIMIZED : SIZE_RESTORED);
        damage_ = ClientRect();
        UpdateNow();
    });
}

void TForm::WindowCloseRequested()
{
    Guarded([&] { Close(); });
}

void TForm::WindowExposed()
{
    damage_ = ClientRect();
    UpdateNow();
}

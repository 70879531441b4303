#include "platform/vcl/form_hints.h"

#include "platform/backend/backend.h"
#include "platform/vcl/control_host.h"
#include "platform/vcl/hint_window.h"
#include "platform/vcl/pointer_state.h"

FormHints::FormHints(TWinControl& form, ControlHost& host, PointerState& pointer)
    : form_(form), host_(host), pointer_(pointer)
{
}

void FormHints::Schedule(TControl& control)
{
    AppServices* services = host_.Services();
    if (!services || pointer_.capture || !control.ShowHint() || control.Hint().empty())
        return;
    pointer_.hintControl = &control;
    timer_.Start(*services, kHintPause, [this, &control] { Show(control); });
}

void FormHints::Cancel()
{
    timer_.Stop();
    pointer_.hintControl = nullptr;
    if (window_ && window_->Visible())
        window_->SetVisible(false);
}

void FormHints::Show(TControl& control)
{
    AppServices* services = host_.Services();
    if (!services || &control != pointer_.hover || pointer_.capture)
        return;
    if (!window_) {
        window_ = form_.Create<THintWindow>();
        window_->SetParent(&form_);
    }
    const TPoint pointer = form_.ScreenToClient(services->CursorPos());
    window_->ActivateHint({pointer.x, pointer.y + kBelowPointer}, control.Hint());
    timer_.Start(*services, kHintHidePause, [this] {
        if (window_)
            window_->SetVisible(false);
    });
}

void FormHints::ControlRemoved(const TControl& control)
{
    if (IsInside(window_, &control))
        window_ = nullptr;
}

const THintWindow* FormHints::Visible() const
{
    return window_ && window_->Visible() ? window_ : nullptr;
}

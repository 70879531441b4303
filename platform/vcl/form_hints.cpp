#include "platform/vcl/form_hints.h"

#include "platform/backend/backend.h"
#include "platform/vcl/hint_window.h"
#include "platform/vcl/pointer_state.h"

FormHints::FormHints(TWinControl& form, PointerState& pointer) : form_(form), pointer_(pointer) {}

FormHints::~FormHints()
{
    if (timer_)
        if (AppServices* services = AppServices::Current())
            services->KillTimer(timer_);
}

void FormHints::Schedule(TControl& control)
{
    AppServices* services = AppServices::Current();
    if (!services || pointer_.capture || !control.ShowHint() || control.Hint().empty())
        return;
    pointer_.hintControl = &control;
    timer_ = services->SetTimer(kHintPause, [this, &control] { Show(control); });
}

void FormHints::Cancel()
{
    if (timer_)
        if (AppServices* services = AppServices::Current())
            services->KillTimer(timer_);
    timer_ = 0;
    pointer_.hintControl = nullptr;
    if (window_ && window_->Visible())
        window_->SetVisible(false);
}

void FormHints::Show(TControl& control)
{
    timer_ = 0;
    AppServices* services = AppServices::Current();
    if (!services || &control != pointer_.hover || pointer_.capture)
        return;
    if (!window_) {
        window_ = form_.Create<THintWindow>();
        window_->SetParent(&form_);
    }
    const TPoint pointer = form_.ScreenToClient(services->CursorPos());
    window_->ActivateHint({pointer.x, pointer.y + kBelowPointer}, control.Hint());
    timer_ = services->SetTimer(kHintHidePause, [this] {
        timer_ = 0;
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

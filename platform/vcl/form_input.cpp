#include "platform/vcl/form_input.h"

#include "platform/backend/backend.h"
#include "platform/text/encoding.h"
#include "platform/vcl/control_host.h"
#include "platform/vcl/tab_order.h"
#include "platform/vcl/win_control.h"

FormInput::FormInput(TWinControl& form, ControlHost& host) : form_(form), host_(host), hints_(form, host, state_) {}

TControl* FormInput::ControlAt(TPoint formPoint)
{
    TControl* found = &form_;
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

void FormInput::SetCapture(TControl* control)
{
    if (control == state_.capture)
        return;
    state_.capture = control;
    if (NativeWindow* window = host_.Handle())
        window->CaptureMouse(control != nullptr);
    UpdateCursor();
}

void FormInput::UpdateCursor()
{
    NativeWindow* window = host_.Handle();
    if (!window)
        return;
    TCursor cursor = crDefault;
    for (TControl* c = state_.capture ? state_.capture : state_.hover; c && cursor == crDefault; c = c->Parent())
        cursor = c->Cursor();
    window->SetCursor(cursor);
}

TWinControl* FormInput::Forget(TControl& control)
{
    const PointerState::Cleared cleared = state_.Forget(control);
    if (cleared.hint)
        hints_.Cancel();
    if (cleared.capture) {
        if (NativeWindow* window = host_.Handle())
            window->CaptureMouse(false);
        UpdateCursor();
    }
    return cleared.active;
}

TWinControl* FormInput::ControlRemoved(TControl& control)
{
    hints_.ControlRemoved(control);
    return Forget(control);
}

TWinControl* FormInput::ControlHidden(TControl& control)
{
    return Forget(control);
}

void FormInput::CursorChanged(TControl& control)
{
    if (&control == state_.hover || &control == state_.capture)
        UpdateCursor();
}

bool FormInput::ClosePopupUnless(TControl* target)
{
    if (!state_.popup || IsInside(target, state_.popup))
        return false;
    TWinControl* popup = state_.popup;
    state_.popup = nullptr;
    popup->SetVisible(false);
    return true;
}

void FormInput::SetHover(TControl* control)
{
    if (control == state_.hover)
        return;
    TControl* old = state_.hover;
    state_.hover = control;
    hints_.Cancel();
    if (control)
        hints_.Schedule(*control);
    if (old)
        old->MouseLeave();
    if (control)
        control->MouseEnter();
    UpdateCursor();
}

void FormInput::MouseDown(TPoint p, TMouseButton button, TShiftState shift, int clickCount)
{
    hints_.Cancel();
    TControl* target = state_.capture ? state_.capture : ControlAt(p);
    if (ClosePopupUnless(target))
        return;  // the press that closes a menu goes nowhere else
    const bool isDouble = clickCount >= 2 && clickCount % 2 == 0;
    if (button == mbLeft) {
        SetCapture(target);
        state_.clicked = isDouble ? nullptr : target;
        if (auto* win = dynamic_cast<TWinControl*>(target); win && win->TakesFocusOnClick() && win->CanFocus())
            host_.SetActiveControl(win);
    }
    const TPoint local = target->FormToClient(p);
    if (isDouble) {
        target->DblClick();
        shift |= ssDouble;
    }
    target->MouseDown(button, shift, local.x, local.y);
}

void FormInput::MouseMove(TPoint p, TShiftState shift)
{
    TControl* under = ControlAt(p);
    SetHover(under);
    TControl* target = state_.capture ? state_.capture : under;
    const TPoint local = target->FormToClient(p);
    target->MouseMove(shift, local.x, local.y);
}

void FormInput::MouseUp(TPoint p, TMouseButton button, TShiftState shift)
{
    TControl* target = (button == mbLeft && state_.capture) ? state_.capture : ControlAt(p);
    TControl* clicked = button == mbLeft ? state_.clicked : nullptr;
    if (button == mbLeft) {
        SetCapture(nullptr);
        state_.clicked = nullptr;
    }
    const TPoint local = target->FormToClient(p);
    target->MouseUp(button, shift, local.x, local.y);
    // The click goes to the pressed control when released over it.
    if (clicked && clicked == target && target->ClientRect().Contains(local))
        target->Click();
    SetHover(ControlAt(p));
}

void FormInput::MouseLeave()
{
    if (!state_.capture)
        SetHover(nullptr);
    hints_.Cancel();
}

void FormInput::KeyDown(TKey key, TShiftState shift)
{
    hints_.Cancel();
    if (state_.popup) {
        state_.popup->KeyDown(key, shift);
        return;
    }
    if (state_.active && state_.active->KeyDown(key, shift))
        return;
    if (key == VK_TAB && !(shift & (ssCtrl | ssAlt)))
        if (TWinControl* next = NextTabStop(form_, state_.active, !(shift & ssShift)))
            host_.SetActiveControl(next);
}

void FormInput::TextInput(const std::string& utf8)
{
    if (state_.active && !state_.popup)
        state_.active->KeyPress(Utf8ToAnsi(utf8));
}

void FormInput::TextEditing(const std::string& utf8, int cursor, int targetLength)
{
    if (state_.active && !state_.popup)
        state_.active->TextEditing(Utf8ToAnsi(utf8), cursor, targetLength);
}

void FormInput::Deactivated()
{
    hints_.Cancel();
    ClosePopupUnless(nullptr);
}

bool FormInput::PressMovesWindow(TPoint p)
{
    if (!state_.mover || state_.capture || state_.popup)
        return false;
    return ControlAt(p) == state_.mover;
}

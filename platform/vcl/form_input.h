// Routes a form's mouse and keyboard input to its controls. It keeps the
// pointer state (PointerState): the control under the pointer gets enter
// and leave, a left press captures the mouse for the pressed control, which
// gets the moves and the release and, released over it, the click; an open
// pop-up takes the keyboard and closes on a press elsewhere; hints show
// after a pause (FormHints). Keys go to the focused control, and Tab moves
// the focus. The form hands it each event of its window.
#pragma once

#include "platform/core/input.h"
#include "platform/core/types.h"
#include "platform/vcl/form_hints.h"
#include "platform/vcl/pointer_state.h"

#include <string>

class ControlHost;
class THintWindow;
class TControl;
class TWinControl;

class FormInput {
public:
    // `form` is the root of the controls and `host` the form as their host
    // (focus and the window); both outlive the router.
    FormInput(TWinControl& form, ControlHost& host);

    PointerState& State() { return state_; }
    const PointerState& State() const { return state_; }

    // Points are in form coordinates.
    void MouseDown(TPoint p, TMouseButton button, TShiftState shift, int clickCount);
    void MouseMove(TPoint p, TShiftState shift);
    void MouseUp(TPoint p, TMouseButton button, TShiftState shift);
    void MouseLeave();
    void KeyDown(TKey key, TShiftState shift);
    void TextInput(const std::string& utf8);
    // The input method's composition (backend.h): for the focused control.
    void TextEditing(const std::string& utf8, int cursor, int targetLength);
    // The window lost the activation: the hint goes, an open pop-up closes.
    void Deactivated();

    // Whether a left press at `p` starts moving the window: it lies on the
    // window's mover, and no drag or menu holds the mouse (the press
    // belongs to them).
    bool PressMovesWindow(TPoint p);

    // Gives the mouse to `control` (null: nobody), with the window's capture.
    void SetCapture(TControl* control);
    // `control` and what lies in it are going away, or were hidden: every
    // pointer into them is let go. Returns the focused control that lost the
    // focus by it, if any.
    TWinControl* ControlRemoved(TControl& control);
    TWinControl* ControlHidden(TControl& control);
    void CursorChanged(TControl& control);
    const THintWindow* VisibleHint() const { return hints_.Visible(); }

private:
    TWinControl* Forget(TControl& control);
    TControl* ControlAt(TPoint formPoint);
    void SetHover(TControl* control);
    void UpdateCursor();
    // Closes the open pop-up unless `target` lies in it; true if it closed.
    bool ClosePopupUnless(TControl* target);

    TWinControl& form_;
    ControlHost& host_;
    PointerState state_;
    FormHints hints_;
};

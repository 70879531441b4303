// What a control reports to, and asks of, the top-level window it lies on.
// The root of a control tree carries the host (a form hosts the controls on
// it, TControl::Host()); controls know this interface, never the form class,
// and reach the application through it, never through a global.
#pragma once

#include "platform/core/types.h"

class AppServices;
class Clipboard;
class NativeWindow;
class TControl;
class TWinControl;

class ControlHost {
public:
    // The root of the control tree, where pop-ups are placed.
    virtual TWinControl& Root() = 0;
    // Where the root's (0, 0) lies on the screen.
    virtual TPoint ScreenOrigin() const = 0;
    // The same point in the screen's device pixels.
    virtual TPoint DeviceOrigin() const = 0;

    // `formRect` (in the root's coordinates, TControl::ClientToForm) must be
    // painted again; UpdateNow paints what is marked.
    virtual void InvalidateFormRect(const TRect& formRect) = 0;
    virtual void UpdateNow() = 0;

    // The control, and whatever lies in it, is going away (destroyed, or
    // taken out of the tree): the host lets go of every pointer into it and
    // asks nothing more of it.
    virtual void ControlRemoved(TControl& control) = 0;
    // The control, or a parent of it, was hidden: it loses the mouse and the
    // focus.
    virtual void ControlHidden(TControl& control) = 0;
    // The control's cursor changed; the host shows it if the pointer is there.
    virtual void CursorChanged(TControl& control) = 0;

    // The keyboard focus, and whether the host's window is the active one.
    virtual TWinControl* ActiveControl() const = 0;
    virtual void SetActiveControl(TWinControl* control) = 0;
    virtual bool Active() const = 0;
    // The control holding the mouse while a button is down, or null.
    virtual TControl* CaptureControl() const = 0;

    // The open pop-up (a menu), which gets the keyboard; null when none.
    virtual TWinControl* Popup() const = 0;
    virtual void SetPopup(TWinControl* popup) = 0;

    // The host's window, for typed-text input; null while it has none.
    virtual NativeWindow* Handle() const = 0;

    // `control` waits for something the input after it depends on (an
    // edit's paste on its way): until InputMayGoOn, the host holds the
    // pointer's presses and all input after a held one, then replays it in
    // order (held_input.h).
    virtual void HoldInputFor(const TControl& control) = 0;
    virtual void InputMayGoOn(const TControl& control) = 0;

    // The application the host's window belongs to: timers, the backend,
    // the report of an exception; null for a host made with none.
    virtual AppServices* Services() const = 0;
    // The clipboard the controls cut, copy and paste through; null with no
    // application.
    virtual Clipboard* SystemClipboard() const = 0;

protected:
    ~ControlHost() = default;
};

// Which controls of a form the pointer and the keyboard are dealing with.
// The pointers only observe; when a control goes away or is hidden, Forget
// clears every one of them that points into it, in one step.
#pragma once

class TControl;
class TWinControl;

struct PointerState {
    TControl* hover = nullptr;          // under the pointer
    TControl* capture = nullptr;        // holds the mouse while the left button is down
    TControl* clicked = nullptr;        // pressed with the left button; clicks on release over it
    TWinControl* popup = nullptr;       // the open pop-up menu
    TWinControl* active = nullptr;      // has the keyboard focus
    TControl* hintControl = nullptr;    // whose hint is pending or showing
    TControl* mover = nullptr;          // moves the window when dragged (a caption)

    // What Forget cleared that the form has to follow up on.
    struct Cleared {
        bool hint = false;
        bool capture = false;
        TWinControl* active = nullptr;  // the focused control it took the focus from
    };

    // Clears every pointer to `subtree` or to a control that lies in it.
    Cleared Forget(const TControl& subtree);
};

// Whether `c` is `ancestor` or lies inside it.
bool IsInside(const TControl* c, const TControl* ancestor);

// What a control asks of the windowed control it lies in: to be taken in,
// let go and restacked, to align its children again, and the parent as a
// control (its coordinates, colour, font, hints). TWinControl implements
// it; a control knows its parent only through it, so TControl's code needs
// nothing of the class derived from it.
#pragma once

class TControl;
class TWinControl;

class ControlParent {
public:
    virtual TControl& AsControl() = 0;
    virtual TWinControl& AsWinControl() = 0;

    // Children lie in stacking order; the first is the bottom-most.
    virtual void InsertControl(TControl& control) = 0;
    virtual void RemoveControl(TControl& control) = 0;
    virtual void MoveControl(TControl& control, bool toFront) = 0;
    virtual void Realign() = 0;

protected:
    ~ControlParent() = default;
};

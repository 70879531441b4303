// TButton: a push button. It looks pressed while the left button is held
// down over it, clicks when released over it, and clicks on Space or Enter
// while it has the focus.
#pragma once

#include "platform/vcl/win_control.h"

class TButton : public TWinControl {
public:
    explicit TButton(TComponent* owner);

    static const PropertyTable& Properties();

    bool Default() const { return default_; }
    void SetDefault(bool v) { default_ = v; Invalidate(); }
    bool Cancel() const { return cancel_; }
    void SetCancel(bool v) { cancel_ = v; }
    bool Pressed() const { return pressed_; }

    // A push button named by its caption, with a "click" action.
    void DescribeAccessible(AccessibleDescription& d) const override;

    bool TakesFocusOnClick() const override { return true; }
    bool KeyDown(TKey key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void Paint(gfx::Canvas& canvas) override;

private:
    void SetPressed(bool on);

    bool default_ = false;
    bool cancel_ = false;
    bool tracking_ = false;  // the left button went down on the button
    bool pressed_ = false;   // ...and the pointer is over it
};

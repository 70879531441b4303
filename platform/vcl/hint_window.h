// The tooltip that shows a control's hint: a small yellow box drawn on top
// of the form near the pointer. It takes no mouse input.
#pragma once

#include "platform/vcl/win_control.h"

class THintWindow : public TWinControl {
public:
    explicit THintWindow(TComponent* owner);

    // Shows `text` with its top-left near `formPoint`, kept inside the form.
    void ActivateHint(TPoint formPoint, const AnsiString& text);
    void Paint(gfx::Canvas& canvas) override;
    bool HitTest(TPoint) const override { return false; }
};

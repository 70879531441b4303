// TLabel: one line of text in its own font, sized to its caption unless
// AutoSize is off, painted on its parent (see-through when Transparent).
#pragma once

#include "platform/vcl/graphic_control.h"

class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* owner);

    static const PropertyTable& Properties();

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment v) { alignment_ = v; Invalidate(); }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v) { transparent_ = v; Invalidate(); }

    void Paint(gfx::Canvas& canvas) override;

protected:
    bool CanAutoSize(int& width, int& height) override;

private:
    TAlignment alignment_ = taLeftJustify;
    bool transparent_ = false;
};

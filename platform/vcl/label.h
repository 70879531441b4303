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
    // The control the label stands for, by name among its owner's
    // components: assistive technologies name that control by the label
    // and relate the two. Nothing else follows from it (the form has no
    // accelerator keys). Null when none is named.
    TWinControl* FocusControl() const;
    void SetFocusControlName(const AnsiString& name) { focusControlName_ = name; }

    // A label, or a link (with a "jump" action that clicks it) when it
    // responds to clicks.
    void DescribeAccessible(AccessibleDescription& d) const override;
    // A named control that does not exist is an error of the description.
    void Loaded() override;

    void Paint(gfx::Canvas& canvas) override;

protected:
    bool CanAutoSize(int& width, int& height) override;

private:
    TAlignment alignment_ = taLeftJustify;
    bool transparent_ = false;
    AnsiString focusControlName_;
};

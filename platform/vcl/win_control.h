// TWinControl: a control that holds child controls, takes part in the tab
// order and can have the keyboard focus. Children lie in stacking order,
// first = bottom-most; windowless children always lie beneath windowed
// ones, so they are painted first and hit last.
#pragma once

#include "platform/vcl/control.h"
#include "platform/vcl/control_parent.h"

#include <vector>

class TWinControl : public TControl, public ControlParent {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    static const PropertyTable& Properties();

    bool IsWindowed() const override { return true; }

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const { return controls_[static_cast<std::size_t>(index)]; }
    // Children in the order they are painted (windowless first).
    std::vector<TControl*> PaintOrder() const;
    // The topmost visible, enabled child at a client point, or null.
    TControl* ControlAtPos(TPoint clientPoint) const;

    int TabOrder() const;
    void SetTabOrder(int order);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool on) { tabStop_ = on; }
    // Windowed children in tab order.
    std::vector<TWinControl*> TabList() const;
    virtual bool CanFocus() const;
    // Whether a left press on the control gives it the focus.
    virtual bool TakesFocusOnClick() const { return false; }
    bool Focused() const;
    void SetFocus();

    // Lays out the aligned children: top, bottom, left, right, then client,
    // each taking its space from what remains.
    void Realign() override;
    void DisableAlign() { ++alignDisabled_; }
    void EnableAlign();
    // The rectangle aligned children share, in client coordinates.
    virtual TRect AlignRect() const { return ClientRect(); }

    // Keyboard input for the focused control. Returns true when handled.
    virtual bool KeyDown(TKey key, TShiftState shift);
    virtual void KeyPress(const AnsiString& text);
    virtual void TextEditing(const AnsiString&, int /*cursor*/, int /*targetLength*/) {}
    virtual void FocusChanged(bool /*focused*/) { Invalidate(); }

    void Loaded() override;

protected:
    void BoundsChanged(const TRect& old) override;
    // Children that use this control's font learn that it changed.
    void FontChanged() override;

private:
    // ControlParent, for the controls that lie in this one.
    TControl& AsControl() override { return *this; }
    TWinControl& AsWinControl() override { return *this; }
    void InsertControl(TControl& control) override;
    void RemoveControl(TControl& control) override;
    void MoveControl(TControl& control, bool toFront) override;
    void AlignControls();
    void FixupTabList();

    std::vector<TControl*> controls_;   // stacking order, observed
    std::vector<TWinControl*> tabList_; // tab order, observed
    bool tabStop_ = false;
    int storedTabOrder_ = -1;           // requested while loading
    int alignDisabled_ = 0;
    bool alignPending_ = false;
};

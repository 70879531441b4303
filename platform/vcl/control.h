// TControl: a visible piece of a form with bounds relative to its parent,
// alignment, visibility, cursor, hint, colour, font and mouse events.
#pragma once

#include "platform/core/cursors.h"
#include "platform/core/named_value.h"
#include "platform/core/types.h"
#include "platform/vcl/component.h"
#include "platform/vcl/events.h"
#include "platform/vcl/font.h"

namespace gfx {
class Canvas;
}

class AppServices;
class ControlHost;
class ControlParent;
class TWinControl;

struct AccessibleDescription;
struct PropertyTable;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
inline constexpr NamedValue<TAlign> kAlignNames[] = {{"alNone", alNone},     {"alTop", alTop},
                                                     {"alBottom", alBottom}, {"alLeft", alLeft},
                                                     {"alRight", alRight},   {"alClient", alClient}};

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
inline constexpr NamedValue<TAlignment> kAlignmentNames[] = {
    {"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}};

class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    // The properties a description may set on every control.
    static const PropertyTable& Properties();

    // Parent and place in the parent's stacking order. SetParent takes a
    // TWinControl (or null), seen as the ControlParent it is.
    TWinControl* Parent() const;
    virtual void SetParent(ControlParent* parent);
    void BringToFront();
    void SendToBack();
    // The host of the tree this control lies in (its form), or null while
    // the tree has none.
    ControlHost* Host() const;
    // The application, as the host hands it; null off a host or without one.
    AppServices* Services() const;

    // Bounds, relative to the parent's client area.
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
    virtual void SetBounds(int left, int top, int width, int height);

    virtual int ClientWidth() const { return width_; }
    virtual int ClientHeight() const { return height_; }
    void SetClientWidth(int v) { SetWidth(v + width_ - ClientWidth()); }
    void SetClientHeight(int v) { SetHeight(v + height_ - ClientHeight()); }
    TRect ClientRect() const { return {0, 0, ClientWidth(), ClientHeight()}; }

    // Coordinate conversions. Form coordinates are relative to the form's
    // top-left corner; screen coordinates add the form's position.
    TPoint ClientToForm(TPoint p) const;
    TPoint FormToClient(TPoint p) const;
    TPoint ClientToScreen(TPoint p) const;
    TPoint ScreenToClient(TPoint p) const;
    TRect FormRect() const;  // the control's bounds in form coordinates

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible, and so are all its parents.
    bool Showing() const;

    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);

    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);

    const AnsiString& Hint() const { return hint_; }
    void SetHint(const AnsiString& hint) { hint_ = hint; }
    // A control's ShowHint follows its parent's until set; setting it makes
    // the control's own hint show (or not) whatever the parent says.
    bool ShowHint() const;
    void SetShowHint(bool on) { showHint_ = on; parentShowHint_ = false; }
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool on) { parentShowHint_ = on; }

    TColor Color() const;
    void SetColor(TColor color);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool on);

    // The font in effect: the parent's while ParentFont is set.
    const TFont& Font() const;
    void SetFont(const TFont& font);
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool on);
    // Called by the parent when the font this control takes from it changed.
    void ParentFontChanged() { FontChanged(); }

    const AnsiString& Caption() const { return text_; }
    void SetCaption(const AnsiString& text) { SetText(text); }
    virtual const AnsiString& Text() const { return text_; }
    virtual void SetText(const AnsiString& text);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);

    // Events.
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnResize;

    // Mouse input, in client coordinates, as the form routes it. The
    // defaults raise the events.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void Click();
    virtual void DblClick();
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}

    // Repainting: Invalidate marks the control for repaint; Update paints
    // what is marked on its form now; Refresh does both.
    void Invalidate();
    void InvalidateRect(const TRect& clientRect);
    void Update();
    void Refresh();

    // Draws the control in its own client coordinates. Children are drawn
    // by the form afterwards.
    virtual void Paint(gfx::Canvas& canvas);

    // What assistive technologies are told of the control: nothing by
    // default (it is not shown to them). A class that is shown fills in
    // its role, name and actions.
    virtual void DescribeAccessible(AccessibleDescription&) const {}
    // Runs the action of that index of the description; the default clicks.
    virtual void DoAccessibleAction(int /*index*/) { Click(); }

    virtual bool IsWindowed() const { return false; }
    // Whether the control takes the mouse at a client point (it lies inside).
    virtual bool HitTest(TPoint) const { return true; }

    void Loaded() override;

protected:
    // Called after the size changed (not while loading).
    virtual void Resize();
    // Called after bounds changed; the default re-aligns the parent.
    virtual void BoundsChanged(const TRect& old);
    // Lets an auto-sized control pick its size; returns false to keep it.
    virtual bool CanAutoSize(int& width, int& height);
    void AdjustSize();
    virtual void FontChanged();
    virtual void TextChanged() { Invalidate(); }
    void RequestParentAlign();
    // Makes this control, the root of its tree, carry `host` (a form hosts
    // itself); null takes it away.
    void SetHost(ControlHost* host) { host_ = host; }

private:
    void InvalidateOnParent();
    // The parent as a control, or null.
    TControl* ParentControl() const;

    ControlParent* parent_ = nullptr;
    ControlHost* host_ = nullptr;  // set on a tree's root only
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    TAlign align_ = alNone;
    bool visible_ = true;
    bool enabled_ = true;
    TCursor cursor_ = crDefault;
    AnsiString hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    TColor color_ = clBtnFace;
    bool parentColor_ = false;
    TFont font_;
    bool parentFont_ = true;
    AnsiString text_;
    bool autoSize_ = false;
};

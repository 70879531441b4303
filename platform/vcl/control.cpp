#include "platform/vcl/control.h"

#include "platform/vcl/form.h"
#include "platform/vcl/win_control.h"

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl()
{
    if (TForm* form = ParentForm(); form && form != this)
        form->ControlDestroying(this);
    if (parent_)
        parent_->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == parent_)
        return;
    if (parent_) {
        InvalidateOnParent();
        if (TForm* form = ParentForm())
            form->ControlDestroying(this);
        TWinControl* old = parent_;
        parent_->RemoveControl(this);
        parent_ = nullptr;
        old->Realign();
    }
    parent_ = parent;
    if (parent_) {
        parent_->InsertControl(this);
        if (align_ != alNone)
            parent_->Realign();
        Invalidate();
    }
}

void TControl::BringToFront()
{
    if (parent_) {
        parent_->MoveControl(this, true);
        Invalidate();
    }
}

void TControl::SendToBack()
{
    if (parent_) {
        parent_->MoveControl(this, false);
        InvalidateOnParent();
    }
}

TForm* TControl::ParentForm() const
{
    const TControl* c = this;
    while (c->parent_)
        c = c->parent_;
    return dynamic_cast<TForm*>(const_cast<TControl*>(c));
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    if (left == left_ && top == top_ && width == width_ && height == height_)
        return;
    InvalidateOnParent();
    const TRect old = BoundsRect();
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Invalidate();
    BoundsChanged(old);
}

void TControl::BoundsChanged(const TRect& old)
{
    if (old.Width() != width_ || old.Height() != height_) {
        if (!Loading())
            Resize();
    }
    RequestParentAlign();
}

void TControl::Resize()
{
    if (OnResize)
        OnResize(this);
}

void TControl::RequestParentAlign()
{
    if (parent_ && align_ != alNone)
        parent_->Realign();
}

TPoint TControl::ClientToForm(TPoint p) const
{
    if (!parent_)
        return p;  // a form: its client area is the whole window
    return parent_->ClientToForm({p.x + left_, p.y + top_});
}

TPoint TControl::FormToClient(TPoint p) const
{
    const TPoint origin = ClientToForm({0, 0});
    return {p.x - origin.x, p.y - origin.y};
}

TPoint TControl::ClientToScreen(TPoint p) const
{
    const TPoint f = ClientToForm(p);
    const TForm* form = ParentForm();
    if (!form)
        return f;
    return {f.x + form->Left(), f.y + form->Top()};
}

TPoint TControl::ScreenToClient(TPoint p) const
{
    const TPoint origin = ClientToScreen({0, 0});
    return {p.x - origin.x, p.y - origin.y};
}

TRect TControl::FormRect() const
{
    if (!parent_)
        return {0, 0, width_, height_};
    const TPoint origin = parent_->ClientToForm({left_, top_});
    return Bounds(origin.x, origin.y, width_, height_);
}

void TControl::SetAlign(TAlign align)
{
    if (align == align_)
        return;
    align_ = align;
    if (parent_)
        parent_->Realign();
}

void TControl::SetVisible(bool visible)
{
    if (visible == visible_)
        return;
    if (!visible)
        InvalidateOnParent();
    visible_ = visible;
    if (visible)
        Invalidate();
    if (!visible)
        if (TForm* form = ParentForm(); form && form != this)
            form->ControlHidden(this);
    if (parent_ && align_ != alNone)
        parent_->Realign();
}

bool TControl::Showing() const
{
    for (const TControl* c = this; c; c = c->parent_)
        if (!c->visible_)
            return false;
    return true;
}

void TControl::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    Invalidate();
}

void TControl::SetCursor(TCursor cursor)
{
    if (cursor == cursor_)
        return;
    cursor_ = cursor;
    if (TForm* form = ParentForm())
        form->CursorChanged(this);
}

bool TControl::ShowHint() const
{
    if (parentShowHint_ && parent_)
        return parent_->ShowHint();
    return showHint_;
}

TColor TControl::Color() const
{
    if (parentColor_ && parent_)
        return parent_->Color();
    return color_;
}

void TControl::SetColor(TColor color)
{
    color_ = color;
    parentColor_ = false;
    Invalidate();
}

void TControl::SetParentColor(bool on)
{
    parentColor_ = on;
    Invalidate();
}

const TFont& TControl::Font() const
{
    if (parentFont_ && parent_)
        return parent_->Font();
    return font_;
}

void TControl::SetFont(const TFont& font)
{
    font_ = font;
    parentFont_ = false;
    FontChanged();
}

void TControl::SetParentFont(bool on)
{
    if (on == parentFont_)
        return;
    if (!on)
        font_ = Font();
    parentFont_ = on;
    FontChanged();
}

void TControl::FontChanged()
{
    Invalidate();
    AdjustSize();
}

void TControl::SetText(const AnsiString& text)
{
    if (text == text_)
        return;
    text_ = text;
    TextChanged();
    AdjustSize();
}

void TControl::SetAutoSize(bool on)
{
    if (on == autoSize_)
        return;
    autoSize_ = on;
    AdjustSize();
}

bool TControl::CanAutoSize(int&, int&)
{
    return false;
}

void TControl::AdjustSize()
{
    if (!autoSize_ || Loading())
        return;
    int w = width_;
    int h = height_;
    if (!CanAutoSize(w, h))
        return;
    // The alignment fixes some dimensions; auto-size keeps out of those.
    if (align_ == alTop || align_ == alBottom || align_ == alClient)
        w = width_;
    if (align_ == alLeft || align_ == alRight || align_ == alClient)
        h = height_;
    SetBounds(left_, top_, w, h);
}

void TControl::Loaded()
{
    AdjustSize();
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y)
{
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

void TControl::Click()
{
    if (OnClick)
        OnClick(this);
}

void TControl::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

void TControl::Invalidate()
{
    InvalidateRect(ClientRect());
}

void TControl::InvalidateRect(const TRect& clientRect)
{
    if (!Showing())
        return;
    TForm* form = ParentForm();
    if (!form)
        return;
    const TPoint origin = ClientToForm({0, 0});
    form->InvalidateFormRect(clientRect.Offset(origin.x, origin.y));
}

void TControl::InvalidateOnParent()
{
    if (!parent_ || !visible_)
        return;
    parent_->InvalidateRect(BoundsRect());
}

void TControl::Update()
{
    if (TForm* form = ParentForm())
        form->UpdateNow();
}

void TControl::Refresh()
{
    Invalidate();
    Update();
}

void TControl::Paint(gfx::Canvas&) {}

#include "platform/vcl/control.h"

#include "platform/vcl/accessibility_reports.h"
#include "platform/vcl/control_host.h"
#include "platform/vcl/control_parent.h"
#include "platform/vcl/property_setters.h"

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl()
{
    if (AccessibilityReports* tree = ListeningReports())
        tree->ControlRemoved(*this);
    if (parent_) {
        if (ControlHost* host = Host())
            host->ControlRemoved(*this);
        parent_->RemoveControl(*this);
    }
}

TWinControl* TControl::Parent() const
{
    return parent_ ? &parent_->AsWinControl() : nullptr;
}

TControl* TControl::ParentControl() const
{
    return parent_ ? &parent_->AsControl() : nullptr;
}

void TControl::SetParent(ControlParent* parent)
{
    if (parent == parent_)
        return;
    if (parent_) {
        InvalidateOnParent();
        if (ControlHost* host = Host())
            host->ControlRemoved(*this);
        ControlParent* old = parent_;
        parent_->RemoveControl(*this);
        parent_ = nullptr;
        old->Realign();
    }
    parent_ = parent;
    if (parent_) {
        parent_->InsertControl(*this);
        if (align_ != alNone)
            parent_->Realign();
        Invalidate();
    }
}

void TControl::BringToFront()
{
    if (parent_) {
        parent_->MoveControl(*this, true);
        Invalidate();
    }
}

void TControl::SendToBack()
{
    if (parent_) {
        parent_->MoveControl(*this, false);
        InvalidateOnParent();
    }
}

ControlHost* TControl::Host() const
{
    const TControl* c = this;
    while (TControl* parent = c->ParentControl())
        c = parent;
    return c->host_;
}

AppServices* TControl::Services() const
{
    const ControlHost* host = Host();
    return host ? host->Services() : nullptr;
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
    return parent_->AsControl().ClientToForm({p.x + left_, p.y + top_});
}

TPoint TControl::FormToClient(TPoint p) const
{
    const TPoint origin = ClientToForm({0, 0});
    return {p.x - origin.x, p.y - origin.y};
}

TPoint TControl::ClientToScreen(TPoint p) const
{
    const TPoint f = ClientToForm(p);
    const ControlHost* host = Host();
    if (!host)
        return f;
    const TPoint origin = host->ScreenOrigin();
    return {f.x + origin.x, f.y + origin.y};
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
    const TPoint origin = parent_->AsControl().ClientToForm({left_, top_});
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
    if (!visible && parent_)
        if (ControlHost* host = Host())
            host->ControlHidden(*this);
    if (parent_ && align_ != alNone)
        parent_->Realign();
    if (AccessibilityReports* tree = ListeningReports())
        tree->VisibilityChanged(*this);
}

bool TControl::Showing() const
{
    for (const TControl* c = this; c; c = c->ParentControl())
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
    if (ControlHost* host = Host())
        host->CursorChanged(*this);
}

bool TControl::ShowHint() const
{
    if (parentShowHint_ && parent_)
        return parent_->AsControl().ShowHint();
    return showHint_;
}

TColor TControl::Color() const
{
    if (parentColor_ && parent_)
        return parent_->AsControl().Color();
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
        return parent_->AsControl().Font();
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
    ControlHost* host = Host();
    if (!host)
        return;
    const TPoint origin = ClientToForm({0, 0});
    host->InvalidateFormRect(clientRect.Offset(origin.x, origin.y));
}

void TControl::InvalidateOnParent()
{
    if (!parent_ || !visible_)
        return;
    parent_->AsControl().InvalidateRect(BoundsRect());
}

void TControl::Update()
{
    if (ControlHost* host = Host())
        host->UpdateNow();
}

void TControl::Refresh()
{
    Invalidate();
    Update();
}

void TControl::Paint(gfx::Canvas&) {}

// ---- the properties a description may set ---------------------------------

namespace {

TCursor CursorValue(const DfmValue& v)
{
    if (v.kind == DfmValue::Kind::Integer)
        return static_cast<TCursor>(IntegerValue(v));
    return EnumValue<TCursor>(v, kCursorNames);
}

// Font.Size is in points, the font's height in pixels at 96 per inch
// (negative: the characters' height), rounded to the nearest pixel.
int PointsToPixelHeight(int points)
{
    constexpr int kPointsPerInch = 72;
    constexpr int kPixelsPerInch = 96;
    return -(points * kPixelsPerInch + kPointsPerInch / 2) / kPointsPerInch;
}

void SetFontPart(TControl& c, const std::string& part, const DfmValue& v)
{
    TFont font = c.Font();
    if (part == "Name")
        font.Name = TextValue(v);
    else if (part == "Height")
        font.Height = IntegerValue(v);
    else if (part == "Size")
        font.Height = PointsToPixelHeight(IntegerValue(v));
    else if (part == "Color")
        font.Color = ColorValue(v);
    else if (part == "Charset")
        font.Charset = v.kind == DfmValue::Kind::Integer ? static_cast<TFontCharset>(IntegerValue(v))
                                                         : EnumValue<TFontCharset>(v, kFontCharsetNames);
    else if (part == "Style")
        font.Style = SetValue<TFontStyles>(v, kFontStyleNames);
    c.SetFont(font);
}

}  // namespace

const PropertyTable& TControl::Properties()
{
    static const PropertyTable table = [] {
        PropertyTable t{"TControl", nullptr, {}};
        auto& s = t.setters;
        s["Left"] = On<TControl>([](TControl& c, const DfmValue& v, auto&) { c.SetLeft(IntegerValue(v)); });
        s["Top"] = On<TControl>([](TControl& c, const DfmValue& v, auto&) { c.SetTop(IntegerValue(v)); });
        s["Width"] = On<TControl>([](TControl& c, const DfmValue& v, auto&) { c.SetWidth(IntegerValue(v)); });
        s["Height"] = On<TControl>([](TControl& c, const DfmValue& v, auto&) { c.SetHeight(IntegerValue(v)); });
        s["ClientWidth"] = On<TControl>([](TControl& c, const DfmValue& v, auto&) { c.SetClientWidth(IntegerValue(v)); });
        s["ClientHeight"] =
            On<TControl>([](TControl& c, const DfmValue& v, auto&) { c.SetClientHeight(IntegerValue(v)); });
        s["Align"] = On<TControl>([](TControl& c, const DfmValue& v, auto&) { c.SetAlign(EnumValue<TAlign>(v, kAlignNames)); });
        s["Visible"] = On<TControl>([](TControl& c, const DfmValue& v, auto&) { c.SetVisible(BoolValue(v)); });
        s["Enabled"] = On<TControl>([](TControl& c, const DfmValue& v, auto&) { c.SetEnabled(BoolValue(v)); });
        s["Cursor"] = On<TControl>([](TControl& c, const DfmValue& v, auto&) { c.SetCursor(CursorValue(v)); });
        s["Hint"] = On<TControl>([](TControl& c, const DfmValue& v, auto&) { c.SetHint(TextValue(v)); });
        s["ShowHint"] = On<TControl>([](TControl& c, const DfmValue& v, auto&) { c.SetShowHint(BoolValue(v)); });
        s["ParentShowHint"] =
            On<TControl>([](TControl& c, const DfmValue& v, auto&) { c.SetParentShowHint(BoolValue(v)); });
        s["Color"] = On<TControl>([](TControl& c, const DfmValue& v, auto&) { c.SetColor(ColorValue(v)); });
        s["ParentColor"] = On<TControl>([](TControl& c, const DfmValue& v, auto&) { c.SetParentColor(BoolValue(v)); });
        s["ParentFont"] = On<TControl>([](TControl& c, const DfmValue& v, auto&) { c.SetParentFont(BoolValue(v)); });
        for (const char* part : {"Name", "Height", "Size", "Color", "Charset", "Style"})
            s[std::string("Font.") + part] =
                On<TControl>([p = std::string(part)](TControl& c, const DfmValue& v, auto&) { SetFontPart(c, p, v); });
        s["Caption"] = On<TControl>([](TControl& c, const DfmValue& v, auto&) { c.SetCaption(TextValue(v)); });
        s["AutoSize"] = On<TControl>([](TControl& c, const DfmValue& v, auto&) { c.SetAutoSize(BoolValue(v)); });
        s["Tag"] = On<TControl>([](TControl&, const DfmValue& v, auto&) { IntegerValue(v); });
        AddEventProperties(t, {EVENT_PROPERTY(TControl, OnClick), EVENT_PROPERTY(TControl, OnDblClick),
                                EVENT_PROPERTY(TControl, OnMouseDown), EVENT_PROPERTY(TControl, OnMouseMove),
                                EVENT_PROPERTY(TControl, OnMouseUp)});
        return t;
    }();
    return table;
}

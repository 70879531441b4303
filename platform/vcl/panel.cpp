#include "platform/vcl/panel.h"

#include "platform/graphics/canvas.h"
#include "platform/text/encoding.h"
#include "platform/vcl/accessible_description.h"
#include "platform/vcl/control_font.h"
#include "platform/vcl/property_setters.h"

TPanel::TPanel(TComponent* owner) : TWinControl(owner)
{
    SetBounds(0, 0, 185, 41);
}

void TPanel::FrameChanged()
{
    Realign();
    Invalidate();
}

int TPanel::FrameWidth() const
{
    int width = borderWidth_;
    if (bevelOuter_ != bvNone)
        width += bevelWidth_;
    if (bevelInner_ != bvNone)
        width += bevelWidth_;
    return width;
}

TRect TPanel::AlignRect() const
{
    const int f = FrameWidth();
    return {f, f, ClientWidth() - f, ClientHeight() - f};
}

void TPanel::Paint(gfx::Canvas& canvas)
{
    TRect rect = ClientRect();
    canvas.FillRect(rect, Color());
    const auto bevel = [&](TBevelCut cut) {
        if (cut == bvRaised)
            rect = canvas.Frame3D(rect, clBtnHighlight, clBtnShadow, bevelWidth_);
        else if (cut == bvLowered)
            rect = canvas.Frame3D(rect, clBtnShadow, clBtnHighlight, bevelWidth_);
        else if (cut == bvSpace)
            rect = {rect.Left + bevelWidth_, rect.Top + bevelWidth_, rect.Right - bevelWidth_, rect.Bottom - bevelWidth_};
    };
    bevel(bevelOuter_);
    rect = {rect.Left + borderWidth_, rect.Top + borderWidth_, rect.Right - borderWidth_, rect.Bottom - borderWidth_};
    bevel(bevelInner_);
    if (Caption().empty())
        return;
    const gfx::Font& font = RenderFont(Font());
    const std::u32string text = AnsiToUtf32(Caption());
    const int width = font.TextWidth(text);
    int x = rect.Left;
    if (alignment_ == taCenter)
        x = rect.Left + (rect.Width() - width) / 2;
    else if (alignment_ == taRightJustify)
        x = rect.Right - width;
    const int y = rect.Top + (rect.Height() - font.Height()) / 2;
    canvas.IntersectClip(rect);
    canvas.DrawText(x, y, text, font, Enabled() ? Font().Color : clGrayText);
}

void TPanel::DescribeAccessible(AccessibleDescription& d) const
{
    d.role = a11y::Role::Panel;
    d.name = Caption();
}

const PropertyTable& TPanel::Properties()
{
    static const PropertyTable table = [] {
        PropertyTable t{"TPanel", &TWinControl::Properties(), {}};
        auto& s = t.setters;
        s["BevelOuter"] = On<TPanel>([](TPanel& c, const DfmValue& v, auto&) { c.SetBevelOuter(EnumValue<TBevelCut>(v, kBevelCutNames)); });
        s["BevelInner"] = On<TPanel>([](TPanel& c, const DfmValue& v, auto&) { c.SetBevelInner(EnumValue<TBevelCut>(v, kBevelCutNames)); });
        s["BevelWidth"] = On<TPanel>([](TPanel& c, const DfmValue& v, auto&) { c.SetBevelWidth(IntegerValue(v)); });
        s["BorderWidth"] = On<TPanel>([](TPanel& c, const DfmValue& v, auto&) { c.SetBorderWidth(IntegerValue(v)); });
        s["Alignment"] =
            On<TPanel>([](TPanel& c, const DfmValue& v, auto&) { c.SetAlignment(EnumValue<TAlignment>(v, kAlignmentNames)); });
        AddEventProperties(t, {EVENT_PROPERTY(TPanel, OnResize)});
        return t;
    }();
    return table;
}

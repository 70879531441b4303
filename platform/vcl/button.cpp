#include "platform/vcl/button.h"

#include "platform/graphics/bevel.h"
#include "platform/graphics/canvas.h"
#include "platform/text/encoding.h"
#include "platform/vcl/accessible_description.h"
#include "platform/vcl/control_font.h"
#include "platform/vcl/property_setters.h"

TButton::TButton(TComponent* owner) : TWinControl(owner)
{
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
}

void TButton::SetPressed(bool on)
{
    if (on == pressed_)
        return;
    pressed_ = on;
    Invalidate();
}

bool TButton::KeyDown(TKey key, TShiftState shift)
{
    if ((key == VK_SPACE || key == VK_RETURN) && !(shift & (ssCtrl | ssAlt))) {
        Click();
        return true;
    }
    return false;
}

void TButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbLeft) {
        tracking_ = true;
        SetPressed(true);
    }
    TWinControl::MouseDown(button, shift, x, y);
}

void TButton::MouseMove(TShiftState shift, int x, int y)
{
    if (tracking_)
        SetPressed(ClientRect().Contains({x, y}));
    TWinControl::MouseMove(shift, x, y);
}

void TButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbLeft) {
        tracking_ = false;
        SetPressed(false);
    }
    TWinControl::MouseUp(button, shift, x, y);
}

void TButton::Paint(gfx::Canvas& canvas)
{
    TRect rect = ClientRect();
    canvas.FillRect(rect, clBtnFace);
    if (Focused() || default_)
        rect = canvas.Frame3D(rect, cl3DDkShadow, cl3DDkShadow, 1);
    if (pressed_)
        rect = canvas.Frame3D(rect, clBtnShadow, clBtnShadow, 1);
    else
        rect = gfx::DrawBevel(canvas, rect, gfx::Bevel::RaisedButton);

    const gfx::Font& font = RenderFont(Font());
    const std::u32string text = AnsiToUtf32(Caption());
    const int offset = pressed_ ? 1 : 0;
    const int x = (Width() - font.TextWidth(text)) / 2 + offset;
    const int y = (Height() - font.Height()) / 2 + offset;
    {
        canvas.IntersectClip(rect);
        canvas.DrawText(x, y, text, font, Enabled() ? Font().Color : clGrayText);
    }
    if (Focused())
        canvas.DrawFocusRect({4, 4, Width() - 4, Height() - 4});
}

void TButton::DescribeAccessible(AccessibleDescription& d) const
{
    d.role = a11y::Role::PushButton;
    d.name = Caption();
    d.focusable = true;
    d.actions = {"click"};
}

const PropertyTable& TButton::Properties()
{
    static const PropertyTable table = [] {
        PropertyTable t{"TButton", &TWinControl::Properties(), {}};
        t.setters["Default"] = On<TButton>([](TButton& c, const DfmValue& v, auto&) { c.SetDefault(BoolValue(v)); });
        t.setters["Cancel"] = On<TButton>([](TButton& c, const DfmValue& v, auto&) { c.SetCancel(BoolValue(v)); });
        return t;
    }();
    return table;
}

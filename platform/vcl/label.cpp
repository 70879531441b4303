#include "platform/vcl/label.h"

#include "platform/graphics/canvas.h"
#include "platform/text/encoding.h"
#include "platform/text/exception.h"
#include "platform/vcl/accessible_description.h"
#include "platform/vcl/app_services.h"
#include "platform/vcl/control_font.h"
#include "platform/vcl/property_setters.h"
#include "platform/vcl/win_control.h"

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner)
{
    SetParentColor(true);
    SetBounds(0, 0, 65, 17);
    SetAutoSize(true);
}

bool TLabel::CanAutoSize(int& width, int& height)
{
    if (!AppServices::Current())
        return false;
    const gfx::Font& font = RenderFont(Font());
    width = font.TextWidth(AnsiToUtf32(Caption()));
    height = font.Height();
    return true;
}

void TLabel::Paint(gfx::Canvas& canvas)
{
    if (!transparent_)
        canvas.FillRect(ClientRect(), Color());
    if (Caption().empty())
        return;
    const gfx::Font& font = RenderFont(Font());
    const std::u32string text = AnsiToUtf32(Caption());
    int x = 0;
    if (alignment_ == taCenter)
        x = (Width() - font.TextWidth(text)) / 2;
    else if (alignment_ == taRightJustify)
        x = Width() - font.TextWidth(text);
    canvas.DrawText(x, 0, text, font, Enabled() ? Font().Color : clGrayText);
}

TWinControl* TLabel::FocusControl() const
{
    if (focusControlName_.empty() || !Owner())
        return nullptr;
    return dynamic_cast<TWinControl*>(Owner()->FindComponent(focusControlName_));
}

void TLabel::Loaded()
{
    TGraphicControl::Loaded();
    if (!focusControlName_.empty() && !FocusControl())
        throw Exception("FocusControl of " + Name() + ": no windowed control is named " + focusControlName_);
}

void TLabel::DescribeAccessible(AccessibleDescription& d) const
{
    d.name = Caption();
    if (OnClick) {
        d.role = a11y::Role::Link;
        d.actions = {"jump"};
    } else {
        d.role = a11y::Role::Label;
    }
}

const PropertyTable& TLabel::Properties()
{
    static const PropertyTable table = [] {
        PropertyTable t{"TLabel", &TControl::Properties(), {}};
        t.setters["Alignment"] =
            On<TLabel>([](TLabel& c, const DfmValue& v, auto&) { c.SetAlignment(EnumValue<TAlignment>(v, kAlignmentNames)); });
        t.setters["Transparent"] = On<TLabel>([](TLabel& c, const DfmValue& v, auto&) { c.SetTransparent(BoolValue(v)); });
        t.setters["FocusControl"] =
            On<TLabel>([](TLabel& c, const DfmValue& v, auto&) { c.SetFocusControlName(Utf8ToAnsi(IdentifierValue(v))); });
        return t;
    }();
    return table;
}

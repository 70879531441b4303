#include "platform/vcl/label.h"

#include "platform/graphics/canvas.h"
#include "platform/text/encoding.h"
#include "platform/vcl/application.h"
#include "platform/vcl/control_font.h"

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner)
{
    SetParentColor(true);
    SetBounds(0, 0, 65, 17);
    SetAutoSize(true);
}

bool TLabel::CanAutoSize(int& width, int& height)
{
    if (!Application)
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

#include "platform/vcl/control_font.h"

#include "platform/graphics/font_engine.h"
#include "platform/text/encoding.h"
#include "platform/vcl/app_services.h"

gfx::FontRequest ToFontRequest(const TFont& font)
{
    gfx::FontRequest request;
    request.name = AnsiToUtf8(font.Name);
    request.height = font.Height;
    request.bold = (font.Style & fsBold) != 0;
    request.italic = (font.Style & fsItalic) != 0;
    request.underline = (font.Style & fsUnderline) != 0;
    return request;
}

const gfx::Font& RenderFont(const TFont& font)
{
    return AppServices::Current()->Fonts().Get(ToFontRequest(font));
}

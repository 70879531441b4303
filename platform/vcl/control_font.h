// The rendered font for a control's TFont, from the application's engine.
#pragma once

#include "platform/graphics/font.h"
#include "platform/graphics/font_request.h"
#include "platform/vcl/font.h"

gfx::FontRequest ToFontRequest(const TFont& font);
const gfx::Font& RenderFont(const TFont& font);

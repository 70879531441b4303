// The rendered font for a control's TFont, from the application's engine.
#pragma once

#include "platform/graphics/font.h"
#include "platform/graphics/font_request.h"
#include "platform/vcl/font.h"

FontRequest ToFontRequest(const TFont& font);
const Font& RenderFont(const TFont& font);

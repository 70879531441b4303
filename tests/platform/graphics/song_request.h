// The forms' face, "宋体", asked for at a height (negative: the character
// height in pixels; positive: the cell height), as the tests and the sample
// renderer ask for it.
#pragma once

#include "platform/graphics/font_request.h"

inline gfx::FontRequest Song(int height, bool bold = false)
{
    gfx::FontRequest request;
    request.name = "宋体";
    request.height = height;
    request.bold = bold;
    return request;
}

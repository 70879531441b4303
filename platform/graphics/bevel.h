// The classic 3-D borders, drawn along the inside of a rectangle in the
// system colours. Each call returns the rectangle left inside the border.
#pragma once

#include "platform/core/types.h"

namespace gfx {

class Canvas;

enum class Bevel {
    RaisedPanel,    // 1 px: highlight top-left, shadow bottom-right
    LoweredPanel,   // 1 px: shadow top-left, highlight bottom-right
    SunkenEdge,     // 2 px, edit boxes: shadow then dark shadow top-left,
                    // highlight then 3-D light bottom-right
    RaisedButton,   // 2 px: highlight then 3-D light top-left,
                    // dark shadow then shadow bottom-right
    PressedButton,  // 2 px: a dark-shadow frame with a shadow frame inside
};

TRect DrawBevel(Canvas& canvas, const TRect& rect, Bevel bevel);

}  // namespace gfx

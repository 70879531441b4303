// One character rendered for drawing: its coverage mask placed relative to
// the pen position on the baseline, and how far it moves the pen.
#pragma once

#include "platform/graphics/alpha_mask.h"

namespace gfx {

struct FontFace;

struct Glyph {
    AlphaMask mask;
    int left = 0;     // mask's left edge, right of the pen
    int top = 0;      // mask's top edge, above the baseline
    int advance = 0;  // pixels
    bool fromBitmapStrike = false;  // drawn from the face's own bitmaps, not an outline
    const FontFace* face = nullptr;  // where it came from; nullptr for control characters
};

}  // namespace gfx

// Turns one glyph of a FreeType face into a Glyph at a pixel size, with
// synthetic bold and slant for faces that have no bold or italic of their
// own. A face with a bitmap strike of exactly that size is drawn from the
// strike (crisp, unsmoothed pixels), as its designers meant.
#pragma once

#include "platform/graphics/font_face.h"
#include "platform/graphics/glyph.h"

namespace gfx {

struct GlyphStyle {
    int pixelSize = 12;
    bool embolden = false;
    bool slant = false;
};

// Sets `face` to `style`'s size: the matching bitmap strike when the face
// has one (and no slant is asked for), else scaled outlines. Returns whether
// a strike was chosen.
bool SelectSize(FT_Face face, const GlyphStyle& style);

// An empty glyph with advance 0 when the glyph cannot be loaded.
Glyph RenderGlyph(const FontFace& face, FT_UInt glyphIndex, const GlyphStyle& style);

}  // namespace gfx

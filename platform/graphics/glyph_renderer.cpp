#include "platform/graphics/glyph_renderer.h"

#include FT_OUTLINE_H

#include <algorithm>
#include <cstdlib>

namespace gfx {

namespace {

int StrikeFor(FT_Face face, int pixelSize)
{
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
        if ((face->available_sizes[i].y_ppem + 32) / 64 == pixelSize)
            return i;
    }
    return -1;
}

int NearestStrike(FT_Face face, int pixelSize)
{
    int best = -1;
    long bestDistance = 0;
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
        const long distance = std::labs((face->available_sizes[i].y_ppem + 32) / 64 - pixelSize);
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// Copies FreeType's bitmap (1-bit, 8-bit grey or colour) into a coverage mask.
AlphaMask ToMask(const FT_Bitmap& bitmap)
{
    AlphaMask mask;
    mask.width = static_cast<int>(bitmap.width);
    mask.height = static_cast<int>(bitmap.rows);
    mask.coverage.assign(static_cast<std::size_t>(mask.width) * mask.height, 0);
    for (int y = 0; y < mask.height; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        std::uint8_t* out = &mask.coverage[static_cast<std::size_t>(y) * mask.width];
        for (int x = 0; x < mask.width; ++x) {
            switch (bitmap.pixel_mode) {
            case FT_PIXEL_MODE_MONO:
                out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
                break;
            case FT_PIXEL_MODE_GRAY:
                out[x] = static_cast<std::uint8_t>(row[x] * 255 / std::max(1, bitmap.num_grays - 1));
                break;
            case FT_PIXEL_MODE_BGRA:
                out[x] = row[x * 4 + 3];
                break;
            default:
                break;
            }
        }
    }
    return mask;
}

// Overstrikes the mask one pixel to the right: the classic bold of bitmap
// faces.
AlphaMask Overstrike(const AlphaMask& in)
{
    AlphaMask out;
    out.width = in.width + 1;
    out.height = in.height;
    out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    for (int y = 0; y < in.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const std::uint8_t here = x < in.width ? in.At(x, y) : 0;
            const std::uint8_t before = x > 0 ? in.At(x - 1, y) : 0;
            out.coverage[static_cast<std::size_t>(y) * out.width + x] = std::max(here, before);
        }
    }
    return out;
}

}  // namespace

bool SelectSize(FT_Face face, const GlyphStyle& style)
{
    const int strike = style.slant ? -1 : StrikeFor(face, style.pixelSize);
    if (strike >= 0 && FT_Select_Size(face, strike) == 0)
        return true;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(style.pixelSize)) == 0)
        return false;
    // A bitmap-only face without this size: use its closest strike unscaled.
    const int nearest = NearestStrike(face, style.pixelSize);
    return nearest >= 0 && FT_Select_Size(face, nearest) == 0;
}

Glyph RenderGlyph(const FontFace& source, FT_UInt glyphIndex, const GlyphStyle& style)
{
    FT_Face face = source.face;
    Glyph glyph;
    glyph.face = &source;
    // With a strike chosen, a glyph the strike lacks still comes from the
    // outline, scaled to the strike's size.
    const bool strike = SelectSize(face, style);
    FT_Int32 flags = FT_LOAD_DEFAULT | FT_LOAD_COLOR;
    if (!strike && FT_IS_SCALABLE(face))
        flags |= FT_LOAD_NO_BITMAP;
    if (FT_Load_Glyph(face, glyphIndex, flags) != 0)
        return glyph;
    FT_GlyphSlot slot = face->glyph;
    const bool fromBitmap = slot->format == FT_GLYPH_FORMAT_BITMAP;
    long advance = slot->advance.x;
    int extraWidth = 0;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (style.slant) {
            const FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};  // about 12 degrees
            FT_Outline_Transform(&slot->outline, &shear);
        }
        if (style.embolden) {
            const FT_Pos strength = std::max<FT_Pos>(64, style.pixelSize * 64 / 20);
            FT_Outline_EmboldenXY(&slot->outline, strength, 0);
            advance += strength;
        }
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
            return glyph;
    } else if (style.embolden) {
        extraWidth = 1;
    }
    if (slot->format != FT_GLYPH_FORMAT_BITMAP)
        return glyph;
    glyph.mask = ToMask(slot->bitmap);
    if (extraWidth)
        glyph.mask = Overstrike(glyph.mask);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.advance = static_cast<int>((advance + 32) / 64) + extraWidth;
    glyph.fromBitmapStrike = fromBitmap;
    return glyph;
}

}  // namespace gfx

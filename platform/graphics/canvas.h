// Software drawing into a Bitmap. A control paints in its own coordinates:
// the origin says where its (0, 0) lies in the bitmap, and the clip rectangle
// (in bitmap coordinates, always inside the bitmap) bounds every write.
// Any coordinates are accepted, however large or negative; nothing outside
// the clip rectangle is ever touched.
#pragma once

#include "platform/core/types.h"
#include "platform/graphics/alpha_mask.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/colors.h"

#include <cstdint>
#include <string_view>

namespace gfx {

class Font;

class Canvas {
public:
    // Observes `target`, which must outlive the canvas. Origin (0, 0), clip
    // the whole bitmap.
    explicit Canvas(Bitmap& target);

    Bitmap& Target() const { return *target_; }

    // Where logical (0, 0) lies in the bitmap.
    TPoint Origin() const { return origin_; }
    void SetOrigin(TPoint origin) { origin_ = origin; }
    // Shifts the origin, e.g. to a child control's top-left.
    void MoveOrigin(int dx, int dy);

    // In bitmap coordinates; empty when nothing may be drawn.
    TRect ClipRect() const { return clip_; }
    // Replaces the clip (bitmap coordinates), kept inside the bitmap. Used to
    // restore a saved clip; IntersectClip is the way to narrow it.
    void SetClipRect(const TRect& deviceClip);
    // Narrows the clip to `logical` (in current coordinates).
    void IntersectClip(const TRect& logical);
    // True when some pixel of `logical` may still be drawn.
    bool IsVisible(const TRect& logical) const { return !VisiblePart(logical).IsEmpty(); }

    void FillRect(const TRect& logical, TColor color);
    // A one-pixel outline along the inside of `logical`.
    void FrameRect(const TRect& logical, TColor color);
    // Pixels x1 <= x < x2 of row y, and y1 <= y < y2 of column x.
    void HorizontalLine(int x1, int x2, int y, TColor color);
    void VerticalLine(int x, int y1, int y2, TColor color);
    // `width` rings along the inside of `logical`: the top and left edges in
    // `topLeft`, the bottom and right edges (with the top-right and
    // bottom-left corners) in `bottomRight`. Returns the rectangle inside.
    TRect Frame3D(const TRect& logical, TColor topLeft, TColor bottomRight, int width = 1);
    // The dotted keyboard-focus outline: every other pixel of the outline is
    // inverted, so drawing it twice removes it.
    void DrawFocusRect(const TRect& logical);

    // Copies `picture` at its natural size with its top-left at (x, y); it is
    // never scaled, only clipped.
    void DrawBitmap(int x, int y, const Bitmap& picture);
    // Blends `color` through `mask`, whose top-left goes to (x, y).
    void DrawMask(int x, int y, const AlphaMask& mask, TColor color);
    // One line of text with the top of its line at (x, y): the ink stays
    // within font.TextWidth(text) x font.Height() from there, except where a
    // glyph's design reaches beyond the face's line metrics.
    void DrawText(int x, int y, std::u32string_view text, const Font& font, TColor color);

private:
    // A logical rectangle in 64-bit coordinates, so that adding the origin
    // or a size to any 32-bit value cannot overflow.
    struct WideRect {
        std::int64_t left, top, right, bottom;
    };

    // The part of `logical` that lies in the clip, in bitmap coordinates.
    TRect VisiblePart(const WideRect& logical) const;
    TRect VisiblePart(const TRect& logical) const;
    void FillWide(const WideRect& logical, TColor color);

    Bitmap* target_;
    TPoint origin_;
    TRect clip_;
};

}  // namespace gfx

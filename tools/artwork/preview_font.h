// A 5 x 8 bitmap font (ASCII letters, digits, a little punctuation) for
// the preview's caption only; the application draws its caption with a
// real font.
#pragma once

#include "raster.h"

struct PreviewClip {
    int left, top, right, bottom;  // right and bottom exclusive
};

constexpr int kPreviewGlyphWidth = 5;
constexpr int kPreviewGlyphAdvance = 6;

// Width in pixels of `text` drawn with DrawPreviewText.
int PreviewTextWidth(const char* text);

// Draws `text` with its top-left at (left, top), only inside `clip`.
// Characters without a glyph show as a hollow box.
void DrawPreviewText(RgbImage& canvas, const char* text, int left, int top, const PreviewClip& clip,
                     const std::uint8_t rgb[3]);

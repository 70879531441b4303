// Turns a colour function of continuous coordinates into a picture by
// averaging a 4 x 4 grid of samples per pixel; this is all the
// antialiasing the artwork needs. Pixel (i, j) covers [i, i+1) x [j, j+1).
#pragma once

#include "colour.h"
#include "raster.h"

#include <functional>

using ColourField = std::function<Rgb(double x, double y)>;

// A colour with its coverage (0 = nothing drawn, 1 = fully drawn).
struct Paint {
    Rgb colour;
    double coverage = 0;
};
using PaintField = std::function<Paint(double x, double y)>;

RgbImage RenderColourField(int width, int height, const ColourField& field);

// Coverage-weighted average colour per pixel with the coverage as alpha:
// soft edges, for pictures stored with an alpha channel.
RgbaImage RenderPaintField(int width, int height, const PaintField& field);

// Coverage-weighted average colour per pixel; the alpha byte is 255 where
// at least half of the pixel is covered and 0 elsewhere (icons need a
// single transparent colour, so no partial alpha).
RgbaImage RenderPaintFieldHardEdged(int width, int height, const PaintField& field);

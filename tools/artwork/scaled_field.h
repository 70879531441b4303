// A design given in scale-1 picture coordinates, seen at a larger scale:
// device pixel (x, y) of the scaled picture samples the design at
// (x / scale, y / scale), so every shape keeps its place and size on the
// window while edges and curves get `scale` times as many pixels.
#pragma once

#include "supersample.h"

ColourField ScaledField(ColourField design, int scale);

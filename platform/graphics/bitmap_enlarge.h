// Enlarging a picture by a whole factor with smooth (bilinear) steps, for
// pictures that have no version drawn at the screen's scale: a factor-s
// picture has each pixel's centre where the original pixel's centre was,
// colours blended in between, edges held. Alpha is blended premultiplied,
// so transparent pixels lend no colour to their neighbours.
#pragma once

#include "platform/graphics/bitmap.h"

namespace gfx {

// `factor` below 1 counts as 1 (a copy).
Bitmap EnlargeSmoothly(const Bitmap& picture, int factor);

}  // namespace gfx

// The "RC4" lettering on the plate at the title bar's left end (inside the
// control-box area, x 4..40, y 5..25): slanted silver letters with a drop
// shadow.
#pragma once

#include "colour.h"
#include "geometry.h"

// `ground` with the lettering drawn over it at point p (title-left
// coordinates).
Rgb DrawLettering(Vec2 p, Rgb ground);

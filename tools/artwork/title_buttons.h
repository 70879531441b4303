// The four glossy round title-bar buttons (17 x 19 each). JPEG has no
// transparency, so each button is drawn over the title-right picture's
// design at the place where the button sits.
#pragma once

#include "supersample.h"

enum class TitleButton { Minimize, Maximize, Restore, Close };

// `titleRight` is the title-right design; `left` the button's column in it
// (its top is row 4).
ColourField TitleButtonField(TitleButton button, ColourField titleRight, double left);

// Colour fields of the frame's eight edge pictures, in each picture's own
// coordinates. Each piece is cut from one continuous design, so pieces that
// meet on screen (title ends and middle, borders and corners) join without
// a seam at every window size.
#pragma once

#include "supersample.h"

namespace frame_pieces {

ColourField TitleLeft();    // 81 x 49, with the lettering on its plate
ColourField TitleCenter();  // 1024 x 49
ColourField TitleRight();   // 94 x 49, without buttons
ColourField BorderLeft();   // 10 x 800
ColourField BorderRight();  // 13 x 800
ColourField BottomLeft();   // 10 x 12
ColourField BottomCenter(); // 1024 x 12
ColourField BottomRight();  // 13 x 12, of which the first 12 columns show

}  // namespace frame_pieces

// Saves a canvas's origin and clip and puts them back when it goes out of
// scope, so a parent can move into a child, paint it and carry on.
#pragma once

#include "platform/graphics/canvas.h"

namespace gfx {

class CanvasStateSaver {
public:
    explicit CanvasStateSaver(Canvas& canvas)
        : canvas_(canvas), origin_(canvas.Origin()), clip_(canvas.ClipRect())
    {
    }
    ~CanvasStateSaver()
    {
        canvas_.SetOrigin(origin_);
        canvas_.SetClipRect(clip_);
    }
    CanvasStateSaver(const CanvasStateSaver&) = delete;
    CanvasStateSaver& operator=(const CanvasStateSaver&) = delete;

private:
    Canvas& canvas_;
    TPoint origin_;
    TRect clip_;
};

}  // namespace gfx

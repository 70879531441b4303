// Paints a form's control tree into its frame: each control paints itself
// in its own coordinates, clipped to itself and its parents, then its
// windowless children, then its windowed children, in stacking order.
#pragma once

#include "platform/core/types.h"

namespace gfx {
struct Bitmap;
class Canvas;
}

class TControl;
class TWinControl;

class FormPainter {
public:
    // `form`, the root of the tree, must outlive the painter.
    explicit FormPainter(TWinControl& form) : form_(form) {}
    // Repaints `damage` (form coordinates) of `frame`, which has `scale`
    // pixels for each of the form's in both directions.
    void Paint(gfx::Bitmap& frame, const TRect& damage, int scale = 1);

private:
    void PaintControl(gfx::Canvas& canvas, TControl& control);

    TWinControl& form_;
};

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
class TForm;

class FormPainter {
public:
    explicit FormPainter(TForm& form) : form_(form) {}
    // Repaints `damage` (form coordinates) of `frame`.
    void Paint(gfx::Bitmap& frame, const TRect& damage);

private:
    void PaintControl(gfx::Canvas& canvas, TControl& control);

    TForm& form_;
};

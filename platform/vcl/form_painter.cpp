#include "platform/vcl/form_painter.h"

#include "platform/graphics/canvas.h"
#include "platform/graphics/canvas_state_saver.h"
#include "platform/vcl/win_control.h"

void FormPainter::Paint(gfx::Bitmap& frame, const TRect& damage, int scale)
{
    gfx::Canvas canvas(frame, scale);
    canvas.IntersectClip(damage);
    PaintControl(canvas, form_);
}

void FormPainter::PaintControl(gfx::Canvas& canvas, TControl& control)
{
    gfx::CanvasStateSaver saver(canvas);
    canvas.IntersectClip(control.ClientRect());
    if (!canvas.IsVisible(control.ClientRect()))
        return;
    control.Paint(canvas);
    auto* parent = dynamic_cast<TWinControl*>(&control);
    if (!parent)
        return;
    for (TControl* child : parent->PaintOrder()) {
        if (!child->Visible())
            continue;
        gfx::CanvasStateSaver childSaver(canvas);
        canvas.MoveOrigin(child->Left(), child->Top());
        PaintControl(canvas, *child);
    }
}

#include "platform/graphics/bevel.h"

#include "platform/graphics/canvas.h"

namespace gfx {

TRect DrawBevel(Canvas& canvas, const TRect& rect, Bevel bevel)
{
    switch (bevel) {
    case Bevel::RaisedPanel:
        return canvas.Frame3D(rect, clBtnHighlight, clBtnShadow);
    case Bevel::LoweredPanel:
        return canvas.Frame3D(rect, clBtnShadow, clBtnHighlight);
    case Bevel::SunkenEdge:
        return canvas.Frame3D(canvas.Frame3D(rect, clBtnShadow, clBtnHighlight), cl3DDkShadow, cl3DLight);
    case Bevel::RaisedButton:
        return canvas.Frame3D(canvas.Frame3D(rect, clBtnHighlight, cl3DDkShadow), cl3DLight, clBtnShadow);
    case Bevel::PressedButton:
        return canvas.Frame3D(canvas.Frame3D(rect, cl3DDkShadow, cl3DDkShadow), clBtnShadow, clBtnShadow);
    }
    return rect;
}

}  // namespace gfx

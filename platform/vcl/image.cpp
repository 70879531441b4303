#include "platform/vcl/image.h"

#include "platform/graphics/canvas.h"

TImage::TImage(TComponent* owner) : TGraphicControl(owner)
{
    SetBounds(0, 0, 105, 105);
    picture_.OnChange = [this] { PictureChanged(); };
}

void TImage::PictureChanged()
{
    AdjustSize();
    Invalidate();
}

bool TImage::CanAutoSize(int& width, int& height)
{
    if (picture_.Width() <= 0 || picture_.Height() <= 0)
        return false;
    width = picture_.Width();
    height = picture_.Height();
    return true;
}

void TImage::Paint(gfx::Canvas& canvas)
{
    if (const TGraphic* graphic = picture_.Graphic())
        canvas.DrawBitmap(0, 0, graphic->Pixels());
}

// TImage: a windowless piece that shows a picture at its natural size from
// its top-left corner, clipped, never stretched. Without a picture it paints
// nothing and what lies beneath shows through; it still takes the mouse.
#pragma once

#include "platform/vcl/graphic_control.h"
#include "platform/vcl/picture.h"

class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* owner);

    static const PropertyTable& Properties();

    TPicture& Picture() { return picture_; }
    const TPicture& Picture() const { return picture_; }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v) { transparent_ = v; Invalidate(); }

    // A picture that responds to clicks is a picture button, named by its
    // hint (what it does); any other picture only decorates and is not
    // shown to assistive technologies.
    void DescribeAccessible(AccessibleDescription& d) const override;

    void Paint(gfx::Canvas& canvas) override;

protected:
    bool CanAutoSize(int& width, int& height) override;

private:
    void PictureChanged();

    TPicture picture_;
    bool transparent_ = false;
};

// TPanel: a windowed container with a background colour, an optional bevel
// and a centred caption.
#pragma once

#include "platform/vcl/control.h"
#include "platform/vcl/win_control.h"

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
inline constexpr NamedValue<TBevelCut> kBevelCutNames[] = {
    {"bvNone", bvNone}, {"bvLowered", bvLowered}, {"bvRaised", bvRaised}, {"bvSpace", bvSpace}};

class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* owner);

    static const PropertyTable& Properties();

    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut v) { SetFramePart(bevelOuter_, v); }
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut v) { SetFramePart(bevelInner_, v); }
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int v) { SetFramePart(bevelWidth_, v); }
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int v) { SetFramePart(borderWidth_, v); }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment v) { alignment_ = v; Invalidate(); }

    void DescribeAccessible(AccessibleDescription& d) const override;

    // Aligned children keep clear of the bevels and border.
    TRect AlignRect() const override;
    void Paint(gfx::Canvas& canvas) override;

private:
    int FrameWidth() const;
    // A bevel or the border changed: the children's room and the picture.
    template <typename T>
    void SetFramePart(T& part, T value)
    {
        part = value;
        FrameChanged();
    }
    void FrameChanged();

    TBevelCut bevelOuter_ = bvRaised;
    TBevelCut bevelInner_ = bvNone;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    TAlignment alignment_ = taCenter;
};

#include "platform/graphics/canvas.h"

#include "platform/graphics/font.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace gfx {

namespace {

using Wide = std::int64_t;

std::int32_t Saturate(Wide v)
{
    return static_cast<std::int32_t>(
        std::clamp<Wide>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::uint32_t Blend(std::uint32_t dst, std::uint32_t src, std::uint32_t alpha)
{
    const std::uint32_t inverse = 255 - alpha;
    auto channel = [&](int shift) {
        const std::uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        return ((s * alpha + d * inverse + 127) / 255) << shift;
    };
    const std::uint32_t a = (dst >> 24) + (((255 - (dst >> 24)) * alpha + 127) / 255);
    return (a << 24) | channel(16) | channel(8) | channel(0);
}

}  // namespace

Canvas::Canvas(Bitmap& target, int scale)
    : target_(&target), scale_(std::max(scale, 1)), origin_{0, 0}, clip_{0, 0, target.width, target.height}
{
}

void Canvas::MoveOrigin(int dx, int dy)
{
    origin_ = {Saturate(Wide{origin_.x} + Wide{dx} * scale_), Saturate(Wide{origin_.y} + Wide{dy} * scale_)};
}

void Canvas::SetClipRect(const TRect& deviceClip)
{
    clip_ = deviceClip.Intersect({0, 0, target_->width, target_->height});
}

void Canvas::IntersectClip(const TRect& logical) { clip_ = VisiblePart(logical); }

TRect Canvas::VisiblePart(const TRect& logical) const
{
    return VisiblePart(WideRect{logical.Left, logical.Top, logical.Right, logical.Bottom});
}

TRect Canvas::VisiblePart(const WideRect& r) const
{
    // 32-bit values times a scale of at most a few: no 64-bit overflow.
    return VisibleDevicePart({r.left * scale_ + origin_.x, r.top * scale_ + origin_.y, r.right * scale_ + origin_.x,
                              r.bottom * scale_ + origin_.y});
}

TRect Canvas::VisibleDevicePart(const WideRect& r) const
{
    const Wide left = std::max<Wide>(r.left, clip_.Left);
    const Wide top = std::max<Wide>(r.top, clip_.Top);
    const Wide right = std::min<Wide>(r.right, clip_.Right);
    const Wide bottom = std::min<Wide>(r.bottom, clip_.Bottom);
    if (left >= right || top >= bottom)
        return {};
    // Inside the clip, hence inside the bitmap: the values fit.
    return {static_cast<std::int32_t>(left), static_cast<std::int32_t>(top), static_cast<std::int32_t>(right),
            static_cast<std::int32_t>(bottom)};
}

void Canvas::FillRect(const TRect& logical, TColor color)
{
    FillWide({logical.Left, logical.Top, logical.Right, logical.Bottom}, color);
}

void Canvas::FillWide(const WideRect& logical, TColor color)
{
    const std::uint32_t argb = ColorToArgb(color);
    if (argb == 0)
        return;
    const TRect d = VisiblePart(logical);
    for (int y = d.Top; y < d.Bottom; ++y)
        std::fill_n(&target_->At(d.Left, y), d.Width(), argb);
}

void Canvas::HorizontalLine(int x1, int x2, int y, TColor color)
{
    FillWide({x1, y, x2, Wide{y} + 1}, color);
}

void Canvas::VerticalLine(int x, int y1, int y2, TColor color)
{
    FillWide({x, y1, Wide{x} + 1, y2}, color);
}

void Canvas::FrameRect(const TRect& logical, TColor color) { Frame3D(logical, color, color, 1); }

TRect Canvas::Frame3D(const TRect& logical, TColor topLeft, TColor bottomRight, int width)
{
    TRect r = logical;
    for (int ring = 0; ring < width && !r.IsEmpty(); ++ring) {
        // Non-empty, so Left < Right and Top < Bottom: +1 and -1 stay in range.
        FillRect({r.Left, r.Top, r.Right - 1, r.Top + 1}, topLeft);
        FillRect({r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1}, topLeft);
        FillRect({r.Right - 1, r.Top, r.Right, r.Bottom}, bottomRight);
        FillRect({r.Left, r.Bottom - 1, r.Right - 1, r.Bottom}, bottomRight);
        r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
    return r.IsEmpty() ? TRect{r.Left, r.Top, r.Left, r.Top} : r;
}

void Canvas::DrawFocusRect(const TRect& logical)
{
    if (logical.IsEmpty())
        return;
    auto invertDotted = [this](const TRect& edge) {
        const TRect d = VisiblePart(edge);
        // Dots of one logical pixel each.
        for (int y = d.Top; y < d.Bottom; ++y) {
            for (int x = d.Left; x < d.Right; ++x) {
                if (((x / scale_ + y / scale_) & 1) == 0)
                    target_->At(x, y) ^= 0x00FFFFFFu;
            }
        }
    };
    const TRect& r = logical;
    invertDotted({r.Left, r.Top, r.Right, r.Top + 1});
    if (r.Height() > 1)
        invertDotted({r.Left, r.Bottom - 1, r.Right, r.Bottom});
    if (r.Height() > 2) {
        invertDotted({r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1});
        if (r.Width() > 1)
            invertDotted({r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1});
    }
}

void Canvas::DrawBitmap(int x, int y, const Bitmap& picture)
{
    const Wide left = Wide{origin_.x} + Wide{x} * scale_, top = Wide{origin_.y} + Wide{y} * scale_;
    const TRect d = VisibleDevicePart(WideRect{left, top, left + picture.width, top + picture.height});
    for (int dy = d.Top; dy < d.Bottom; ++dy) {
        const std::uint32_t* row = picture.pixels.data() + (dy - top) * picture.width + (d.Left - left);
        std::copy_n(row, d.Width(), &target_->At(d.Left, dy));
    }
}

void Canvas::DrawMask(int x, int y, const AlphaMask& mask, TColor color)
{
    const std::uint32_t argb = ColorToArgb(color);
    if (argb == 0 || mask.IsEmpty())
        return;
    BlendMask(Wide{origin_.x} + Wide{x} * scale_, Wide{origin_.y} + Wide{y} * scale_, mask, argb);
}

void Canvas::BlendMask(Wide left, Wide top, const AlphaMask& mask, std::uint32_t argb)
{
    const TRect d = VisibleDevicePart(WideRect{left, top, left + mask.width, top + mask.height});
    for (int dy = d.Top; dy < d.Bottom; ++dy) {
        for (int dx = d.Left; dx < d.Right; ++dx) {
            const std::uint8_t a = mask.At(static_cast<int>(dx - left), static_cast<int>(dy - top));
            if (a == 255)
                target_->At(dx, dy) = argb;
            else if (a != 0)
                target_->At(dx, dy) = Blend(target_->At(dx, dy), argb, a);
        }
    }
}

void Canvas::DrawText(int x, int y, std::u32string_view text, const Font& font, TColor color)
{
    const std::uint32_t argb = ColorToArgb(color);
    if (argb == 0)
        return;
    // The pen walks the font's own advances, so the text lies where layout
    // measured it; at a scale above 1 each character's ink comes from the
    // font at that scale, placed at the scaled pen position and baseline.
    // Positions in 64 bits: the pen may run past the 32-bit range, and
    // glyphs there cannot be visible.
    const Font& ink = font.AtScale(scale_);
    const Wide baseline = Wide{y} + font.Ascent();
    const Wide deviceBaseline = baseline * scale_ + origin_.y;
    Wide pen = x;
    for (char32_t c : text) {
        const Glyph& glyph = ink.GlyphFor(c);
        BlendMask(origin_.x + pen * scale_ + glyph.left, deviceBaseline - glyph.top, glyph.mask, argb);
        pen += font.GlyphFor(c).advance;
    }
    auto rule = [&](Wide lineTop) {
        if (pen > x)
            FillWide({x, lineTop, pen, lineTop + font.LineThickness()}, color);
    };
    if (font.Underline())
        rule(baseline + font.UnderlineOffset());
    if (font.StrikeOut())
        rule(baseline - font.StrikeOutRise());
}

}  // namespace gfx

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

Canvas::Canvas(Bitmap& target) : target_(&target), origin_{0, 0}, clip_{0, 0, target.width, target.height} {}

void Canvas::MoveOrigin(int dx, int dy)
{
    origin_ = {Saturate(Wide{origin_.x} + dx), Saturate(Wide{origin_.y} + dy)};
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
    const Wide left = std::max<Wide>(r.left + origin_.x, clip_.Left);
    const Wide top = std::max<Wide>(r.top + origin_.y, clip_.Top);
    const Wide right = std::min<Wide>(r.right + origin_.x, clip_.Right);
    const Wide bottom = std::min<Wide>(r.bottom + origin_.y, clip_.Bottom);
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
        for (int y = d.Top; y < d.Bottom; ++y) {
            for (int x = d.Left; x < d.Right; ++x) {
                if (((x + y) & 1) == 0)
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
    const Wide left = Wide{origin_.x} + x, top = Wide{origin_.y} + y;
    const TRect d = VisiblePart(WideRect{x, y, Wide{x} + picture.width, Wide{y} + picture.height});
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
    const Wide left = Wide{origin_.x} + x, top = Wide{origin_.y} + y;
    const TRect d = VisiblePart(WideRect{x, y, Wide{x} + mask.width, Wide{y} + mask.height});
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
    // Positions in 64 bits: the pen may run past the 32-bit range, and glyphs
    // there cannot be visible.
    constexpr Wide kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    const Wide baseline = Wide{y} + font.Ascent();
    Wide pen = x;
    for (char32_t c : text) {
        const Glyph& glyph = font.GlyphFor(c);
        const Wide left = pen + glyph.left, top = baseline - glyph.top;
        if (left >= kMin && left <= kMax && top >= kMin && top <= kMax)
            DrawMask(static_cast<int>(left), static_cast<int>(top), glyph.mask, color);
        pen += glyph.advance;
    }
    const int thickness = font.LineThickness();
    auto rule = [&](Wide lineTop) {
        if (pen > x && lineTop >= kMin && lineTop <= kMax - thickness)
            FillRect({x, static_cast<int>(lineTop), static_cast<int>(std::min(pen, kMax)),
                      static_cast<int>(lineTop + thickness)},
                     color);
    };
    if (font.Underline())
        rule(baseline + font.UnderlineOffset());
    if (font.StrikeOut())
        rule(baseline - font.StrikeOutRise());
}

}  // namespace gfx

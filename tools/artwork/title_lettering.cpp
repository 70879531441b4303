#include "title_lettering.h"

#include <algorithm>
#include <cmath>

namespace {

// Letters are drawn on cells of 8 x 14 units (one unit = one pixel),
// 11 units apart, slanted to the right.
constexpr Vec2 kOrigin{6.5, 8.0};
constexpr double kCellHeight = 14;
constexpr double kAdvance = 11;
constexpr double kSlant = 0.2;
constexpr double kHalfStroke = 1.15;
const Vec2 kShadowOffset{0.9, 1.1};

double Min3(double a, double b, double c) { return std::min(a, std::min(b, c)); }

// Distance to the half of a circle on the side that `side` points to
// (side is (0, -1) for the upper half, (1, 0) for the right half...).
double HalfCircleDistance(Vec2 p, Vec2 centre, double radius, Vec2 side)
{
    const Vec2 d = p - centre;
    if (Dot(d, side) >= 0)
        return std::fabs(Length(d) - radius);
    const Vec2 across{side.y, -side.x};
    return std::min(Length(d - across * radius), Length(d + across * radius));
}

double LetterR(Vec2 p)
{
    const double stem = SegmentDistance(p, {0, 0}, {0, 14});
    const double bars = std::min(SegmentDistance(p, {0, 0}, {4, 0}), SegmentDistance(p, {0, 7}, {4, 7}));
    const double bowl = HalfCircleDistance(p, {4, 3.5}, 3.5, {1, 0});
    const double leg = SegmentDistance(p, {3.5, 7}, {8, 14});
    return std::min(Min3(stem, bars, bowl), leg);
}

double LetterC(Vec2 p)
{
    const double top = HalfCircleDistance(p, {4, 4}, 4, {0, -1});
    const double bottom = HalfCircleDistance(p, {4, 10}, 4, {0, 1});
    const double back = SegmentDistance(p, {0, 4}, {0, 10});
    return Min3(top, bottom, back);
}

double Letter4(Vec2 p)
{
    const double diagonal = SegmentDistance(p, {5.5, 0}, {0, 9.5});
    const double bar = SegmentDistance(p, {0, 9.5}, {8.5, 9.5});
    const double stem = SegmentDistance(p, {5.5, 0}, {5.5, 14});
    return Min3(diagonal, bar, stem);
}

// Distance from p (title-left coordinates) to the nearest letter stroke.
double LetteringDistance(Vec2 p)
{
    const double row = p.y - kOrigin.y;
    const Vec2 cell{p.x - kOrigin.x - (kCellHeight - row) * kSlant, row};
    return Min3(LetterR(cell), LetterC(cell - Vec2{kAdvance, 0}), Letter4(cell - Vec2{2 * kAdvance, 0}));
}

}  // namespace

Rgb DrawLettering(Vec2 p, Rgb ground)
{
    if (LetteringDistance(p - kShadowOffset) < kHalfStroke + 0.2)
        ground = Mix(ground, Hex(0x06122C), 0.7);
    if (LetteringDistance(p) < kHalfStroke) {
        const double t = Clamp01((p.y - kOrigin.y) / kCellHeight);
        return Mix(Hex(0xFFFFFF), Hex(0xAFC3E4), t);
    }
    return ground;
}

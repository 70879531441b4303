/*
 * Flattens lines, arcs and eased curves into one list of points, then searches every segment for
 * the one closest to a query point. MoveTo discards the old path, and the other builders append to
 * it, so it has to come first.
 */
#include "curve_path.h"

#include <limits>

namespace {

constexpr int kArcSteps = 32;
constexpr int kStepCurveSteps = 128;

}  // namespace

void CurvePath::MoveTo(Vec2 p) { points_.assign(1, p); }

void CurvePath::LineTo(Vec2 p) { points_.push_back(p); }

// The start point is not added, so the path must already stand at centre + from. At u = 0.5 the
// weights are c = 0.6 and s = 0.8; at u = 1 the arc ends exactly on centre + to.
void CurvePath::QuarterArcTo(Vec2 centre, Vec2 from, Vec2 to)
{
    // Rational parametrisation of the quarter circle: exact arithmetic,
    // no trigonometric functions.
    for (int k = 1; k <= kArcSteps; ++k) {
        const double u = double(k) / kArcSteps;
        const double denominator = 1 + u * u;
        const double c = (1 - u * u) / denominator;
        const double s = 2 * u / denominator;
        points_.push_back(centre + from * c + to * s);
    }
}

void CurvePath::SmoothStepTo(Vec2 to)
{
    // Needs a non-empty path. The copy stays valid when push_back reallocates.
    const Vec2 from = points_.back();
    for (int k = 1; k <= kStepCurveSteps; ++k) {
        const double t = double(k) / kStepCurveSteps;
        const double eased = t * t * (3 - 2 * t);
        points_.push_back({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * eased});
    }
}

PathHit CurvePath::Nearest(Vec2 p) const
{
    double best = std::numeric_limits<double>::max();
    PathHit hit;
    for (std::size_t i = 1; i < points_.size(); ++i) {
        const Vec2 a = points_[i - 1];
        const Vec2 ab = points_[i] - a;
        const double lengthSquared = Dot(ab, ab);
        // Repeated points have no direction and would divide by zero below.
        if (lengthSquared == 0)
            continue;
        const double t = Clamp01(Dot(p - a, ab) / lengthSquared);
        const Vec2 offset = p - (a + ab * t);
        const double distanceSquared = Dot(offset, offset);
        if (distanceSquared < best) {
            best = distanceSquared;
            const double distance = std::sqrt(distanceSquared);
            // Travelling right, ab = (1, 0), a point 2 below gives a cross product of 2, hence +2,
            // and outward = (0, -1).
            hit.signedDistance = Cross(ab, offset) >= 0 ? distance : -distance;
            const double length = std::sqrt(lengthSquared);
            hit.outward = {ab.y / length, -ab.x / length};
        }
    }
    return hit;
}

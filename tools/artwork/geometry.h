// Small 2-D vector helpers for the procedural drawing. Only +, -, *, / and
// sqrt are used, so the pictures come out the same on every IEEE machine.
#pragma once

#include <algorithm>
#include <cmath>

struct Vec2 {
    double x = 0;
    double y = 0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, double k) { return {a.x * k, a.y * k}; }
inline double Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline double Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline double Length(Vec2 a) { return std::sqrt(Dot(a, a)); }

inline double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// 0 at edge0, 1 at edge1, with a smooth cubic in between.
inline double SmoothStep(double edge0, double edge1, double v)
{
    const double t = Clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// Distance from p to the segment a-b.
inline double SegmentDistance(Vec2 p, Vec2 a, Vec2 b)
{
    const Vec2 ab = b - a;
    const double lengthSquared = Dot(ab, ab);
    const double t = lengthSquared > 0 ? Clamp01(Dot(p - a, ab) / lengthSquared) : 0.0;
    return Length(p - (a + ab * t));
}

// Signed distance to the outline of an axis-aligned box (negative inside).
inline double BoxDistance(Vec2 p, Vec2 centre, Vec2 half)
{
    const double qx = std::fabs(p.x - centre.x) - half.x;
    const double qy = std::fabs(p.y - centre.y) - half.y;
    const double outside = Length({std::max(qx, 0.0), std::max(qy, 0.0)});
    return outside + std::min(std::max(qx, qy), 0.0);
}

// Signed distance to a box with rounded corners of the given radius.
inline double RoundedBoxDistance(Vec2 p, Vec2 centre, Vec2 half, double radius)
{
    return BoxDistance(p, centre, {half.x - radius, half.y - radius}) - radius;
}

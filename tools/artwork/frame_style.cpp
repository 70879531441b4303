#include "frame_style.h"

#include <cmath>

namespace frame_style {
namespace {

struct Vec3 {
    double x, y, z;
};

double Dot3(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec3 Normalised(Vec3 v)
{
    const double length = std::sqrt(Dot3(v, v));
    return {v.x / length, v.y / length, v.z / length};
}

const Vec3 kLight = Normalised({-0.55, -0.8, 1.0});
const Vec3 kHalfway = Normalised({kLight.x, kLight.y, kLight.z + 1.0});

double Power(double base, int exponent)
{
    double result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= base;
    return result;
}

// Shades `base` as the surface of a tube seen from above. `s` is the
// position across the tube, -1 at its outer edge and +1 at its inner edge;
// `flatness` widens the flat top (0 = round tube).
Rgb TubeShade(Rgb base, double s, Vec2 outward, double flatness, double gloss)
{
    const double bend = s * (1 - flatness) + s * s * s * flatness;
    const double z = std::sqrt(std::max(0.0, 1 - bend * bend));
    const Vec3 normal{-bend * outward.x, -bend * outward.y, z};
    const double diffuse = std::max(0.0, Dot3(normal, kLight));
    const double specular = Power(std::max(0.0, Dot3(normal, kHalfway)), 16);
    return base * (0.42 + 0.72 * diffuse) + Hex(0xFFFFFF) * (gloss * specular);
}

constexpr double kShadowStrength = 0.38;
const Vec2 kShadowOffset{1.0, 1.4};
// Beyond this distance from the rim no shadow can fall (offset length plus
// the shadow's soft edge), so the second lookup is skipped.
constexpr double kShadowReach = kRimHalfWidth + 1.5 + 1.8;

}  // namespace

Rgb RimColour(double d, Vec2 outward)
{
    const double s = d / kRimHalfWidth;
    const Rgb shaded = TubeShade(kFrameGrey, s, outward, 0.55, 0.35);
    // Thin dark edges keep the rim crisp against the blues beside it.
    const double edge = SmoothStep(0.7, 1.0, std::fabs(s));
    return Mix(shaded, Hex(0x2A3A58), 0.55 * edge);
}

Rgb SideBandColour(double depth, double width, Vec2 outward)
{
    if (depth < 1)
        return kOutline;
    const double s = -1 + 2 * (depth - 1) / (width - 1);
    const bool lightStripe = static_cast<int>(std::floor(depth)) % 2 == 1;
    const Rgb base = lightStripe ? Hex(0x3A6DC0) : Hex(0x2F5DAA);
    return TubeShade(base, s, outward, 0.3, 0.25);
}

Rgb BottomBandColour(double depth, double width)
{
    if (depth < 1)
        return kOutline;
    const double s = -1 + 2 * (depth - 1) / (width - 1);
    return TubeShade(Hex(0x244A8E), s, {0, 1}, 0.5, 0.15);
}

Rgb TitleBandColour(double y)
{
    if (y < 30)
        return Mix(Hex(0x1F4A92), Hex(0x10306C), SmoothStep(5, 29, y));
    if (y < 31)
        return Hex(0x7FA8E4);
    if (y < 39)
        return Mix(Hex(0x5688D2), Hex(0x3A6BB6), (y - 31) / 8);
    if (y < 40)
        return Hex(0x153268);
    return Hex(0x3A6BB6);
}

Rgb PlateColour(double y)
{
    if (y < 1)
        return kOutline;
    const Rgb base = Mix(Hex(0x4777C6), Hex(0x2B5AA6), SmoothStep(1, 30, y));
    const bool lightStripe = static_cast<int>(std::floor(y)) % 2 == 1;
    return base * (lightStripe ? 1.08 : 0.92);
}

Rgb Compose(const CurvePath& rim, Vec2 p, const std::function<Rgb(Vec2)>& outside,
            const std::function<Rgb(Vec2)>& inside)
{
    const PathHit hit = rim.Nearest(p);
    if (std::fabs(hit.signedDistance) <= kRimHalfWidth)
        return RimColour(hit.signedDistance, hit.outward);
    const Rgb ground = hit.signedDistance < 0 ? outside(p) : inside(p);
    if (std::fabs(hit.signedDistance) > kShadowReach)
        return ground;
    const double caster = std::fabs(rim.Nearest(p - kShadowOffset).signedDistance);
    const double shadow = kShadowStrength * (1 - SmoothStep(kRimHalfWidth - 0.5, kRimHalfWidth + 1.5, caster));
    return ground * (1 - shadow);
}

}  // namespace frame_style

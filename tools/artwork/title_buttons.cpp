#include "title_buttons.h"

#include "geometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTop = 4;
const Vec2 kCentre{8.5, 9.5};
constexpr double kRadius = 7.5;
const Vec2 kShadowOffset{0.6, 0.9};

Rgb BaseColour(TitleButton button)
{
    switch (button) {
    case TitleButton::Minimize:
        return Hex(0x3FA83A);
    case TitleButton::Maximize:
    case TitleButton::Restore:
        return Hex(0xE79A1C);
    case TitleButton::Close:
        break;
    }
    return Hex(0xD8392E);
}

double BoxOutlineDistance(Vec2 p, Vec2 centre, Vec2 half) { return std::fabs(BoxDistance(p, centre, half)); }

// Distance to the button's white symbol.
double SymbolDistance(TitleButton button, Vec2 p)
{
    switch (button) {
    case TitleButton::Minimize:
        return SegmentDistance(p, {5.4, 12.4}, {11.6, 12.4}) - 0.2;
    case TitleButton::Maximize: {
        const double frame = BoxOutlineDistance(p, kCentre, {3.1, 3.0});
        const double titleBar = BoxDistance(p, {8.5, 7.0}, {3.1, 0.6});
        return std::min(frame, titleBar);
    }
    case TitleButton::Restore: {
        const Vec2 frontCentre{7.4, 10.7}, backCentre{9.8, 8.2};
        const Vec2 half{2.3, 2.1};
        const double front = BoxOutlineDistance(p, frontCentre, half);
        const double back = BoxDistance(p, frontCentre, half) > 0.8 ? BoxOutlineDistance(p, backCentre, half) : 99;
        return std::min(front, back) + 0.1;
    }
    case TitleButton::Close:
        break;
    }
    return std::min(SegmentDistance(p, {5.6, 6.6}, {11.4, 12.4}), SegmentDistance(p, {11.4, 6.6}, {5.6, 12.4})) -
           0.1;
}

Rgb BallColour(TitleButton button, Vec2 p)
{
    const Rgb base = BaseColour(button);
    const double r = Length(p - kCentre);
    const double t = Clamp01((p.y - (kCentre.y - kRadius)) / (2 * kRadius));
    // Darker at the top, glowing towards the bottom like lit glass.
    Rgb colour = Mix(base * 0.72, Mix(base, Hex(0xFFFFFF), 0.25), t * t);
    // Highlight: a soft white cap in the upper part.
    const double ex = (p.x - kCentre.x) / 4.8, ey = (p.y - 5.4) / 2.9;
    const double inCap = 1 - SmoothStep(0.7, 1.0, ex * ex + ey * ey);
    colour = Mix(colour, Hex(0xFFFFFF), 0.75 * inCap * (1 - SmoothStep(2.5, 7.5, p.y)));
    // The symbol gets a dark halo so it stays legible on the highlight.
    if (SymbolDistance(button, p - Vec2{0.3, 0.6}) < 1.3)
        colour = Mix(colour, base * 0.3, 0.55);
    if (SymbolDistance(button, p) < 0.75)
        colour = Hex(0xFFFFFF);
    // Dark rim.
    return Mix(colour, base * 0.38, SmoothStep(kRadius - 1.1, kRadius - 0.3, r));
}

}  // namespace

ColourField TitleButtonField(TitleButton button, ColourField titleRight, double left)
{
    return [button, titleRight, left](double x, double y) {
        const Vec2 p{x, y};
        if (Length(p - kCentre) < kRadius)
            return BallColour(button, p);
        const Rgb ground = titleRight(left + x, kTop + y);
        const double shadowDistance = Length(p - kCentre - kShadowOffset);
        return ground * (1 - 0.45 * (1 - SmoothStep(kRadius - 0.6, kRadius + 1.2, shadowDistance)));
    };
}

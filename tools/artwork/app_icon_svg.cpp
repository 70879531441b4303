#include "app_icon_svg.h"

#include "app_icon_design.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

using namespace icon_design;

// A coordinate with at most three decimals and no trailing zeros, so that
// the file reads well and comes out the same everywhere.
std::string Number(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", v);
    std::string out = text;
    while (out.back() == '0')
        out.pop_back();
    if (out.back() == '.')
        out.pop_back();
    return out == "-0" ? "0" : out;
}

std::string Point(Vec2 p)
{
    return Number(p.x) + " " + Number(p.y);
}

std::string Colour(Rgb c)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", ToByte(c.r), ToByte(c.g), ToByte(c.b));
    return text;
}

// The shackle's centre line: up one leg, over the half circle, down the other.
std::string ShacklePath()
{
    const double left = kShackleCentre.x - kShackleRadius;
    const double right = kShackleCentre.x + kShackleRadius;
    return "M" + Point({left, kShackleLegBottom}) + "V" + Number(kShackleCentre.y) + "A" + Number(kShackleRadius) + " " +
           Number(kShackleRadius) + " 0 0 1 " + Point({right, kShackleCentre.y}) + "V" + Number(kShackleLegBottom);
}

// The letters' stroke centre lines, as the raster icons draw them.
std::string LettersPath()
{
    // R: stem, top bar, bowl (right half of an ellipse), middle bar, leg.
    std::string d = "M" + Point(kLetterR[1]) + "V" + Number(kLetterR[0].y) + "H" + Number(kLetterR[2].x) + "A" +
                    Number(kBowlRadii.x) + " " + Number(kBowlRadii.y) + " 0 0 1 " + Point(kLetterR[4]) + "H" +
                    Number(kLetterR[3].x) + "M" + Point(kLetterR[5]) + "L" + Point(kLetterR[6]);
    // C: from the upper end of its opening round the left to the lower end.
    const double squash = kCRadii.x / kCRadii.y;
    const double endX = kCRadii.x / std::sqrt(1 + kCOpening * kCOpening);
    const double endY = kCOpening * endX / squash;
    d += "M" + Point({kCCentre.x + endX, kCCentre.y - endY}) + "A" + Number(kCRadii.x) + " " + Number(kCRadii.y) +
         " 0 1 0 " + Point({kCCentre.x + endX, kCCentre.y + endY});
    // 4: left stroke and cross bar, then the right stroke.
    d += "M" + Point(kLetter4[0]) + "V" + Number(kLetter4[1].y) + "H" + Number(kLetter4[2].x) + "M" +
         Point(kLetter4[3]) + "V" + Number(kLetter4[4].y);
    return d;
}

}  // namespace

std::string AppIconSvg()
{
    // The body's outline lies inside its edge, as on the raster icons.
    constexpr double kOutlineWidth = 0.5;
    const double inset = kOutlineWidth / 2;
    const Vec2 bodyTopLeft = kBodyCentre - kBodyHalf;
    const std::string bodyRect = "x=\"" + Number(bodyTopLeft.x + inset) + "\" y=\"" + Number(bodyTopLeft.y + inset) +
                                 "\" width=\"" + Number(2 * (kBodyHalf.x - inset)) + "\" height=\"" +
                                 Number(2 * (kBodyHalf.y - inset)) + "\" rx=\"" + Number(kBodyRadius - inset) + "\"";
    const std::string shackle = ShacklePath();
    const std::string letters = LettersPath();
    const std::string letterWidth = Number(2 * kLetterHalfWidth);
    const double shackleOutline = 0.8 * kOutlineWidth;

    std::string svg;
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 " +
           Number(kDesignSize) + " " + Number(kDesignSize) + "\">\n";
    svg += "  <title>Cipherlet</title>\n";
    svg += "  <defs>\n";
    svg += "    <linearGradient id=\"body\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"" +
           Number(bodyTopLeft.y) + "\" x2=\"0\" y2=\"" + Number(bodyTopLeft.y + 2 * kBodyHalf.y) + "\">\n";
    svg += "      <stop offset=\"0\" stop-color=\"" + Colour(kBodyTop) + "\"/>\n";
    svg += "      <stop offset=\"1\" stop-color=\"" + Colour(kBodyBottom) + "\"/>\n";
    svg += "    </linearGradient>\n";
    // Silver lit from the upper left: light at the shackle's top left corner.
    const Vec2 lit = kShackleCentre - Vec2{kShackleRadius, kShackleRadius};
    svg += "    <linearGradient id=\"silver\" gradientUnits=\"userSpaceOnUse\" x1=\"" + Number(lit.x) + "\" y1=\"" +
           Number(lit.y) + "\" x2=\"" + Number(kShackleCentre.x + kShackleRadius) + "\" y2=\"" +
           Number(kShackleLegBottom) + "\">\n";
    svg += "      <stop offset=\"0\" stop-color=\"" + Colour(kShackleLight) + "\"/>\n";
    svg += "      <stop offset=\"1\" stop-color=\"" + Colour(kShackleDark) + "\"/>\n";
    svg += "    </linearGradient>\n";
    svg += "    <clipPath id=\"upper-half\">\n";
    svg += "      <rect x=\"0\" y=\"0\" width=\"" + Number(kDesignSize) + "\" height=\"" +
           Number(kBodyCentre.y - 1) + "\"/>\n";
    svg += "    </clipPath>\n";
    svg += "  </defs>\n";
    svg += "  <path d=\"" + shackle + "\" fill=\"none\" stroke=\"" + Colour(kShackleOutline) + "\" stroke-width=\"" +
           Number(2 * kShackleHalfWidth) + "\"/>\n";
    svg += "  <path d=\"" + shackle + "\" fill=\"none\" stroke=\"url(#silver)\" stroke-width=\"" +
           Number(2 * (kShackleHalfWidth - shackleOutline)) + "\"/>\n";
    svg += "  <rect " + bodyRect + " fill=\"url(#body)\"/>\n";
    svg += "  <rect " + bodyRect + " fill=\"#FFFFFF\" fill-opacity=\"0.16\" clip-path=\"url(#upper-half)\"/>\n";
    // The bright inner edge along the top, just inside the outline.
    svg += "  <rect x=\"" + Number(bodyTopLeft.x + 3 * inset) + "\" y=\"" + Number(bodyTopLeft.y + 3 * inset) +
           "\" width=\"" + Number(2 * (kBodyHalf.x - 3 * inset)) + "\" height=\"" +
           Number(2 * (kBodyHalf.y - 3 * inset)) + "\" rx=\"" + Number(kBodyRadius - 3 * inset) +
           "\" fill=\"none\" stroke=\"" + Colour(kBodyInnerEdge) + "\" stroke-opacity=\"0.7\" stroke-width=\"" +
           Number(kOutlineWidth) + "\" clip-path=\"url(#upper-half)\"/>\n";
    svg += "  <rect " + bodyRect + " fill=\"none\" stroke=\"" + Colour(kOutline) + "\" stroke-width=\"" +
           Number(kOutlineWidth) + "\"/>\n";
    svg += "  <g fill=\"none\" stroke-width=\"" + letterWidth + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
    svg += "    <path d=\"" + letters + "\" stroke=\"" + Colour(kOutline) + "\" transform=\"translate(" +
           Number(kLetterShadowOffset.x) + " " + Number(kLetterShadowOffset.y) + ")\"/>\n";
    svg += "    <path d=\"" + letters + "\" stroke=\"#FFFFFF\"/>\n";
    svg += "  </g>\n";
    svg += "</svg>\n";
    return svg;
}

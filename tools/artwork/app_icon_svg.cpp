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

// An SVG path's data, built command by command by appending (GCC 12
// warns with -Wrestrict, wrongly, on `"M" + std::string` at -O2).
class PathData {
public:
    PathData& MoveTo(Vec2 p) { return Command('M', Point(p)); }
    PathData& LineTo(Vec2 p) { return Command('L', Point(p)); }
    PathData& HorizontalTo(double x) { return Command('H', Number(x)); }
    PathData& VerticalTo(double y) { return Command('V', Number(y)); }
    // An elliptical arc; the flags are SVG's large-arc and sweep.
    PathData& ArcTo(Vec2 radii, bool largeArc, bool sweep, Vec2 to)
    {
        Command('A', Number(radii.x));
        d_ += ' ';
        d_ += Number(radii.y);
        d_ += largeArc ? " 0 1 " : " 0 0 ";
        d_ += sweep ? "1 " : "0 ";
        d_ += Point(to);
        return *this;
    }
    const std::string& Data() const { return d_; }

private:
    PathData& Command(char command, const std::string& arguments)
    {
        d_ += command;
        d_ += arguments;
        return *this;
    }

    std::string d_;
};

// The shackle's centre line: up one leg, over the half circle, down the other.
std::string ShacklePath()
{
    const double left = kShackleCentre.x - kShackleRadius;
    const double right = kShackleCentre.x + kShackleRadius;
    return PathData()
        .MoveTo({left, kShackleLegBottom})
        .VerticalTo(kShackleCentre.y)
        .ArcTo({kShackleRadius, kShackleRadius}, false, true, {right, kShackleCentre.y})
        .VerticalTo(kShackleLegBottom)
        .Data();
}

// The letters' stroke centre lines, as the raster icons draw them.
std::string LettersPath()
{
    PathData d;
    // R: stem, top bar, bowl (right half of an ellipse), middle bar, leg.
    d.MoveTo(kLetterR[1])
        .VerticalTo(kLetterR[0].y)
        .HorizontalTo(kLetterR[2].x)
        .ArcTo(kBowlRadii, false, true, kLetterR[4])
        .HorizontalTo(kLetterR[3].x)
        .MoveTo(kLetterR[5])
        .LineTo(kLetterR[6]);
    // C: from the upper end of its opening round the left to the lower end.
    const double squash = kCRadii.x / kCRadii.y;
    const double endX = kCRadii.x / std::sqrt(1 + kCOpening * kCOpening);
    const double endY = kCOpening * endX / squash;
    d.MoveTo({kCCentre.x + endX, kCCentre.y - endY}).ArcTo(kCRadii, true, false, {kCCentre.x + endX, kCCentre.y + endY});
    // 4: left stroke and cross bar, then the right stroke.
    d.MoveTo(kLetter4[0]).VerticalTo(kLetter4[1].y).HorizontalTo(kLetter4[2].x).MoveTo(kLetter4[3]).VerticalTo(kLetter4[4].y);
    return d.Data();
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

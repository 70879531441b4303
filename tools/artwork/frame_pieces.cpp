#include "frame_pieces.h"

#include "frame_style.h"
#include "title_lettering.h"

namespace frame_pieces {
namespace {

using namespace frame_style;

// Window layout the pictures are drawn for: the rim's centre line runs
// 2.5 pixels below the top edge, 7.5 right of the left edge, 10.5 left of
// the right edge and 9.5 above the bottom edge, so it ends exactly where
// the application's panel begins (x 10, y 40, W - 13, H - 12). At the
// title bar's ends it dips to row 28.5 to leave room for the lettering
// and the buttons, on plates of their own.
constexpr double kTopRimY = 2.5;
constexpr double kDipY = 28.5;
constexpr double kDipCornerRadius = 5;
constexpr double kLeftRimX = 7.5;            // in the left pictures
constexpr double kRightRimX = 2.5;           // in the right border's columns
constexpr double kTitleRightRimX = 81 + kRightRimX;  // title-right starts 81 columns before the right border
constexpr double kBottomRimY = 2.5;          // in the bottom pictures
constexpr double kFar = 5000;

constexpr double kLeftBandWidth = 5;   // outline + 4 band pixels
constexpr double kRightBandWidth = 8;  // outline + 7 band pixels
constexpr double kBottomBandWidth = 7; // outline + 6 band pixels

// Where the rim leaves the top edge: the left dip's rise ends by column 70
// so that columns 71..80 of title-left match the middle exactly; the right
// dip starts at column 10 so that title-right's first block matches too.
constexpr double kLeftRiseStart = 44, kLeftRiseEnd = 70;
constexpr double kRightFallStart = 10, kRightFallEnd = 36;

// Side bands begin below the plates, cut at 45 degrees like a mitred frame.
constexpr double kPlateBottom = 25;

const Vec2 kLeftOut{-1, 0};
const Vec2 kRightOut{1, 0};

CurvePath StraightPath(Vec2 from, Vec2 to)
{
    CurvePath path;
    path.MoveTo(from);
    path.LineTo(to);
    return path;
}

CurvePath TitleLeftRim()
{
    CurvePath path;
    path.MoveTo({kLeftRimX, kFar});
    path.LineTo({kLeftRimX, kDipY + kDipCornerRadius});
    path.QuarterArcTo({kLeftRimX + kDipCornerRadius, kDipY + kDipCornerRadius}, {-kDipCornerRadius, 0},
                      {0, -kDipCornerRadius});
    path.LineTo({kLeftRiseStart, kDipY});
    path.SmoothStepTo({kLeftRiseEnd, kTopRimY});
    path.LineTo({kFar, kTopRimY});
    return path;
}

CurvePath TitleRightRim()
{
    CurvePath path;
    path.MoveTo({-kFar, kTopRimY});
    path.LineTo({kRightFallStart, kTopRimY});
    path.SmoothStepTo({kRightFallEnd, kDipY});
    path.LineTo({kTitleRightRimX - kDipCornerRadius, kDipY});
    path.QuarterArcTo({kTitleRightRimX - kDipCornerRadius, kDipY + kDipCornerRadius}, {0, -kDipCornerRadius},
                      {kDipCornerRadius, 0});
    path.LineTo({kTitleRightRimX, kFar});
    return path;
}

// The bottom-left corner, in bottom-left picture coordinates; the bottom
// edge picture (placed 8 columns further right) is cut from it too.
CurvePath BottomLeftRim()
{
    CurvePath path;
    path.MoveTo({kFar, kBottomRimY});
    path.LineTo({kLeftRimX + kRimHalfWidth, kBottomRimY});
    path.QuarterArcTo({kLeftRimX + kRimHalfWidth, 0}, {0, kRimHalfWidth}, {-kRimHalfWidth, 0});
    path.LineTo({kLeftRimX, -kFar});
    return path;
}

// The bottom-right corner in right-border columns (picture column + 1: the
// corner piece starts one column right of the border).
CurvePath BottomRightRim()
{
    CurvePath path;
    path.MoveTo({kRightRimX, -kFar});
    path.LineTo({kRightRimX, 0});
    path.QuarterArcTo({0, 0}, {kRimHalfWidth, 0}, {0, kRimHalfWidth});
    path.LineTo({-kFar, kBottomRimY});
    return path;
}

Rgb PlateWithOutline(Vec2 p, double edgeDepth)
{
    return edgeDepth < 1 ? kOutline : PlateColour(p.y);
}

Rgb Inside(Vec2 p) { return TitleBandColour(p.y); }

Rgb Panel(Vec2) { return kButtonFace; }

// Mitred join of a side band (depth a of width wa) and the bottom band.
Rgb CornerBand(double a, double wa, Vec2 outward, double b)
{
    if (a / wa < b / kBottomBandWidth)
        return SideBandColour(a, wa, outward);
    return BottomBandColour(b, kBottomBandWidth);
}

}  // namespace

ColourField TitleLeft()
{
    const CurvePath rim = TitleLeftRim();
    return [rim](double x, double y) {
        const Vec2 p{x, y};
        auto outside = [](Vec2 q) {
            const double depth = q.x;
            if (q.y < kPlateBottom + depth)
                return DrawLettering(q, PlateWithOutline(q, depth));
            return SideBandColour(depth, kLeftBandWidth, kLeftOut);
        };
        return Compose(rim, p, outside, Inside);
    };
}

ColourField TitleCenter()
{
    const CurvePath rim = StraightPath({-kFar, kTopRimY}, {kFar, kTopRimY});
    return [rim](double x, double y) { return Compose(rim, {x, y}, Inside, Inside); };
}

ColourField TitleRight()
{
    const CurvePath rim = TitleRightRim();
    return [rim](double x, double y) {
        auto outside = [](Vec2 q) {
            const double depth = 94 - q.x;
            if (q.y < kPlateBottom + depth)
                return PlateWithOutline(q, depth);
            return SideBandColour(depth, kRightBandWidth, kRightOut);
        };
        return Compose(rim, {x, y}, outside, Inside);
    };
}

ColourField BorderLeft()
{
    const CurvePath rim = StraightPath({kLeftRimX, kFar}, {kLeftRimX, -kFar});
    return [rim](double x, double y) {
        auto outside = [](Vec2 q) { return SideBandColour(q.x, kLeftBandWidth, kLeftOut); };
        return Compose(rim, {x, y}, outside, Panel);
    };
}

ColourField BorderRight()
{
    const CurvePath rim = StraightPath({kRightRimX, -kFar}, {kRightRimX, kFar});
    return [rim](double x, double y) {
        auto outside = [](Vec2 q) { return SideBandColour(13 - q.x, kRightBandWidth, kRightOut); };
        return Compose(rim, {x, y}, outside, Panel);
    };
}

ColourField BottomLeft()
{
    const CurvePath rim = BottomLeftRim();
    return [rim](double x, double y) {
        auto outside = [](Vec2 q) { return CornerBand(q.x, kLeftBandWidth, kLeftOut, 12 - q.y); };
        return Compose(rim, {x, y}, outside, Panel);
    };
}

ColourField BottomCenter()
{
    const ColourField corner = BottomLeft();
    return [corner](double x, double y) { return corner(x + 8, y); };
}

ColourField BottomRight()
{
    const CurvePath rim = BottomRightRim();
    return [rim](double x, double y) {
        auto outside = [](Vec2 q) { return CornerBand(13 - q.x, kRightBandWidth, kRightOut, 12 - q.y); };
        return Compose(rim, {x + 1, y}, outside, Panel);
    };
}

}  // namespace frame_pieces

#include "app_icon.h"

#include "app_icon_design.h"
#include "app_icon_svg.h"
#include "bmp_file.h"
#include "file_io.h"
#include "geometry.h"
#include "palette_quantizer.h"
#include "png_file.h"
#include "supersample.h"

#include <array>
#include <cmath>
#include <string>

namespace {

using namespace icon_design;

// Distance to an ellipse's outline (approximated by scaling to a circle of
// the horizontal radius), left out where the point lies right of the
// centre within `opening` slope of the horizontal; an opening below 0
// leaves out the whole left half instead. Points in a left-out part
// measure to the arc's nearest end.
double EllipseArcDistance(Vec2 p, Vec2 centre, Vec2 radii, double opening)
{
    const double squash = radii.x / radii.y;
    const Vec2 q{p.x - centre.x, (p.y - centre.y) * squash};
    const bool leftOut = opening < 0 ? q.x < 0 : q.x > 0 && std::fabs(q.y) < opening * q.x;
    if (!leftOut)
        return std::fabs(Length(q) - radii.x);
    Vec2 end;  // the arc's end on the point's side, in scaled coordinates
    if (opening < 0) {
        end = {0, q.y < 0 ? -radii.x : radii.x};
    } else {
        const double x = radii.x / std::sqrt(1 + opening * opening);
        end = {x, q.y < 0 ? -opening * x : opening * x};
    }
    return Length(q - end);
}

// Outlines are one pixel wide up to 32 pixels; on larger icons a finer
// line in design units, but never under a pixel.
double OutlineWidth(double pixel)
{
    return std::max(pixel, 0.5);
}

struct ShackleHit {
    double distance;  // from the centre line
    Vec2 outward;     // direction away from the centre line
};

ShackleHit Shackle(Vec2 p)
{
    const Vec2 d = p - kShackleCentre;
    if (d.y <= 0) {
        const double r = Length(d);
        const Vec2 direction = r > 0 ? d * (1 / r) : Vec2{0, -1};
        return {std::fabs(r - kShackleRadius), r >= kShackleRadius ? direction : direction * -1};
    }
    const double legX = d.x < 0 ? -kShackleRadius : kShackleRadius;
    const Vec2 a = kShackleCentre + Vec2{legX, 0};
    const Vec2 b = kShackleCentre + Vec2{legX, kShackleLegBottom - kShackleCentre.y};
    const double across = p.x - a.x;
    return {SegmentDistance(p, a, b), {across >= 0 ? 1.0 : -1.0, 0}};
}

Paint ShacklePaint(Vec2 p, double pixel)
{
    const double halfWidth = kShackleHalfWidth + 0.25 * pixel;
    const ShackleHit hit = Shackle(p);
    if (hit.distance >= halfWidth)
        return {};
    // An outline only where the shackle is wide enough to keep some silver.
    const bool outlined = pixel < 1.5;
    if (outlined && hit.distance > halfWidth - 0.8 * OutlineWidth(pixel))
        return {kShackleOutline, 1};
    // Silver, lit from the upper left.
    const double s = hit.distance / halfWidth;
    const double facing = -(hit.outward.x * -0.6 + hit.outward.y * -0.8) * s;
    // Without an outline the silver is darker so it still stands out on white.
    const Rgb light = outlined ? kShackleLight : Hex(0xC9D1DE);
    const Rgb dark = outlined ? kShackleDark : Hex(0x56627A);
    return {Mix(light, dark, Clamp01(0.35 + 0.65 * facing)), 1};
}

Paint BodyPaint(Vec2 p, double pixel)
{
    const double d = RoundedBoxDistance(p, kBodyCentre, kBodyHalf, kBodyRadius);
    if (d >= 0)
        return {};
    if (d > -OutlineWidth(pixel))
        return {kOutline, 1};
    const double top = kBodyCentre.y - kBodyHalf.y;
    const double t = Clamp01((p.y - top) / (2 * kBodyHalf.y));
    Rgb colour = Mix(kBodyTop, kBodyBottom, t);
    if (p.y < kBodyCentre.y - 1)
        colour = Mix(colour, Hex(0xFFFFFF), 0.16);  // glassy upper half
    if (d > -2 * OutlineWidth(pixel) && p.y < kBodyCentre.y)
        colour = Mix(colour, kBodyInnerEdge, 0.7);  // bright inner edge at the top
    return {colour, 1};
}

Paint KeyholePaint(Vec2 p)
{
    const bool hole = Length(p - Vec2{16, 21}) < 2.1 || BoxDistance(p, {16, 24.5}, {1.0, 2.6}) < 0;
    return {kOutline, hole ? 1.0 : 0.0};
}

// "RC4" as 3 x 5 pixel letters, stamped at full pixels for crispness.
void StampRc4(RgbaImage& image, int left, int top)
{
    constexpr std::array<const char*, 5> kRows = {
        "##...##.#.#",
        "#.#.#...#.#",
        "##..#...###",
        "#.#.#.....#",
        "#.#..##...#",
    };
    for (int pass = 0; pass < 2; ++pass) {
        const int shift = pass == 0 ? 1 : 0;  // shadow first, then the letters
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; kRows[row][column] != '\0'; ++column) {
                if (kRows[row][column] != '#')
                    continue;
                std::uint8_t* pixel = image.At(left + column + shift, top + row + shift);
                const std::uint32_t rgb = pass == 0 ? 0x0B1A3A : 0xFFFFFF;
                pixel[0] = static_cast<std::uint8_t>(rgb >> 16);
                pixel[1] = static_cast<std::uint8_t>(rgb >> 8);
                pixel[2] = static_cast<std::uint8_t>(rgb);
            }
        }
    }
}

// "RC4" drawn with round-ended strokes on the same 3 x 5 cells that the
// stamped letters fill (x 10..21, y 20..25), for icons large enough to
// show smooth letters.
double LettersDistance(Vec2 p)
{
    double d = SegmentDistance(p, kLetterR[0], kLetterR[1]);  // R: stem
    d = std::min(d, SegmentDistance(p, kLetterR[0], kLetterR[2]));  // top bar
    d = std::min(d, SegmentDistance(p, kLetterR[3], kLetterR[4]));  // middle bar
    d = std::min(d, SegmentDistance(p, kLetterR[5], kLetterR[6]));  // leg
    // R's bowl: the right half of an ellipse from the top bar to the middle one.
    d = std::min(d, EllipseArcDistance(p, kBowlCentre, kBowlRadii, -1.0));
    // C: an ellipse open to the right.
    d = std::min(d, EllipseArcDistance(p, kCCentre, kCRadii, kCOpening));
    d = std::min(d, SegmentDistance(p, kLetter4[0], kLetter4[1]));  // 4: left stroke
    d = std::min(d, SegmentDistance(p, kLetter4[1], kLetter4[2]));  // cross bar
    d = std::min(d, SegmentDistance(p, kLetter4[3], kLetter4[4]));  // right stroke
    return d;
}

Paint LettersPaint(Vec2 p)
{
    if (LettersDistance(p) < kLetterHalfWidth)
        return {Hex(0xFFFFFF), 1};
    if (LettersDistance(p - kLetterShadowOffset) < kLetterHalfWidth)
        return {kOutline, 1};
    return {};
}

enum class Emblem { Keyhole, StampedLetters, DrawnLetters };

Emblem EmblemFor(int size)
{
    if (size < 32)
        return Emblem::Keyhole;
    return size < 48 ? Emblem::StampedLetters : Emblem::DrawnLetters;
}

PaintField IconField(int size)
{
    const double scale = kDesignSize / size;  // design units per pixel
    const Emblem emblem = EmblemFor(size);
    return [scale, emblem](double x, double y) {
        const Vec2 p{x * scale, y * scale};
        Paint body = BodyPaint(p, scale);
        if (body.coverage > 0) {
            if (emblem == Emblem::Keyhole && KeyholePaint(p).coverage > 0)
                return KeyholePaint(p);
            if (emblem == Emblem::DrawnLetters && LettersPaint(p).coverage > 0)
                return LettersPaint(p);
            return body;
        }
        return ShacklePaint(p, scale);
    };
}

}  // namespace

RgbaImage DrawAppIcon(int size)
{
    RgbaImage image = RenderPaintFieldHardEdged(size, size, IconField(size));
    if (EmblemFor(size) == Emblem::StampedLetters)
        StampRc4(image, 10, 20);
    return image;
}

RgbaImage DrawThemeIcon(int size)
{
    RgbaImage image = RenderPaintField(size, size, IconField(size));
    if (EmblemFor(size) == Emblem::StampedLetters)
        StampRc4(image, 10, 20);
    return image;
}

void WriteAppIcons(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    for (int size : kWindowIconSizes) {
        const IndexedImage indexed = QuantizeToPalette(DrawAppIcon(size), kIconTransparentColour);
        WriteWholeFile(folder / ("cipherlet-" + std::to_string(size) + ".bmp"), EncodeBmp8(indexed));
    }
    for (int size : kThemeIconSizes)
        WriteWholeFile(folder / ("cipherlet-" + std::to_string(size) + ".png"), EncodePngRgba(DrawThemeIcon(size)));
    const std::string svg = AppIconSvg();
    WriteWholeFile(folder / "cipherlet.svg", std::vector<std::uint8_t>(svg.begin(), svg.end()));
}

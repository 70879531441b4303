#include "app_icon.h"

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

// The design is laid out on a 32-unit square whatever the icon's size.
constexpr double kDesignSize = 32;

const Rgb kOutline = Hex(0x0B1A3A);

// Body: rounded box x 5..27, y 14.5..30.5.
const Vec2 kBodyCentre{16, 22.5};
const Vec2 kBodyHalf{11, 8};
constexpr double kBodyRadius = 3;

// Shackle: centre line is an upper half circle joined to two legs.
const Vec2 kShackleCentre{16, 12.5};
constexpr double kShackleRadius = 6.5;
constexpr double kShackleLegBottom = 16.5;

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
    const double halfWidth = 2.0 + 0.25 * pixel;
    const ShackleHit hit = Shackle(p);
    if (hit.distance >= halfWidth)
        return {};
    // An outline only where the shackle is wide enough to keep some silver.
    const bool outlined = pixel < 1.5;
    if (outlined && hit.distance > halfWidth - 0.8 * pixel)
        return {Hex(0x2A3548), 1};
    // Silver, lit from the upper left.
    const double s = hit.distance / halfWidth;
    const double facing = -(hit.outward.x * -0.6 + hit.outward.y * -0.8) * s;
    // Without an outline the silver is darker so it still stands out on white.
    const Rgb light = outlined ? Hex(0xF2F5FA) : Hex(0xC9D1DE);
    const Rgb dark = outlined ? Hex(0x7D889C) : Hex(0x56627A);
    return {Mix(light, dark, Clamp01(0.35 + 0.65 * facing)), 1};
}

Paint BodyPaint(Vec2 p, double pixel)
{
    const double d = RoundedBoxDistance(p, kBodyCentre, kBodyHalf, kBodyRadius);
    if (d >= 0)
        return {};
    if (d > -pixel)
        return {kOutline, 1};
    const double top = kBodyCentre.y - kBodyHalf.y;
    const double t = Clamp01((p.y - top) / (2 * kBodyHalf.y));
    Rgb colour = Mix(Hex(0x6A9BE2), Hex(0x1B3C84), t);
    if (p.y < kBodyCentre.y - 1)
        colour = Mix(colour, Hex(0xFFFFFF), 0.16);  // glassy upper half
    if (d > -2 * pixel && p.y < kBodyCentre.y)
        colour = Mix(colour, Hex(0xA9C8F4), 0.7);  // bright inner edge at the top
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

}  // namespace

RgbaImage DrawAppIcon(int size)
{
    const double scale = kDesignSize / size;  // design units per pixel
    const bool large = size >= 32;
    RgbaImage image = RenderPaintFieldHardEdged(size, size, [scale, large](double x, double y) {
        const Vec2 p{x * scale, y * scale};
        Paint body = BodyPaint(p, scale);
        if (body.coverage > 0) {
            if (!large && KeyholePaint(p).coverage > 0)
                return KeyholePaint(p);
            return body;
        }
        return ShacklePaint(p, scale);
    });
    if (large)
        StampRc4(image, 10, 20);
    return image;
}

void WriteAppIcons(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    for (int size : {32, 16}) {
        const IndexedImage indexed = QuantizeToPalette(DrawAppIcon(size), kIconTransparentColour);
        const std::string stem = "cipherlet-" + std::to_string(size);
        WriteWholeFile(folder / (stem + ".bmp"), EncodeBmp8(indexed));
        WriteWholeFile(folder / (stem + ".png"), EncodePngRgba(ExpandIndexed(indexed)));
    }
}

// The application icon's design, shared by the raster icons (app_icon.cpp)
// and the scalable one (app_icon_svg.cpp): a blue padlock with a silver
// shackle, laid out on a 32-unit square whatever the icon's size.
#pragma once

#include "colour.h"
#include "geometry.h"

namespace icon_design {

inline constexpr double kDesignSize = 32;

inline constexpr Rgb kOutline = Hex(0x0B1A3A);

// Body: rounded box x 5..27, y 14.5..30.5, a blue gradient from top to
// bottom with a glassy upper half.
inline const Vec2 kBodyCentre{16, 22.5};
inline const Vec2 kBodyHalf{11, 8};
inline constexpr double kBodyRadius = 3;
inline constexpr Rgb kBodyTop = Hex(0x6A9BE2);
inline constexpr Rgb kBodyBottom = Hex(0x1B3C84);
inline constexpr Rgb kBodyInnerEdge = Hex(0xA9C8F4);

// Shackle: centre line is an upper half circle joined to two legs; silver
// lit from the upper left.
inline const Vec2 kShackleCentre{16, 12.5};
inline constexpr double kShackleRadius = 6.5;
inline constexpr double kShackleLegBottom = 16.5;
inline constexpr double kShackleHalfWidth = 2.0;
inline constexpr Rgb kShackleLight = Hex(0xF2F5FA);
inline constexpr Rgb kShackleDark = Hex(0x7D889C);
inline constexpr Rgb kShackleOutline = Hex(0x2A3548);

// Letters "RC4": stroke centre lines through the middles of the 32-pixel
// icon's stamped letter cells (cell (c, r) has its middle at 10.5 + c,
// 20.5 + r), white over a shadow in the outline colour.
inline constexpr double kLetterHalfWidth = 0.5;
inline const Vec2 kLetterShadowOffset{0.6, 0.6};
// R: stem 0-1, top bar 0-2, middle bar 3-4, leg 5-6.
inline const Vec2 kLetterR[] = {{10.5, 20.5}, {10.5, 24.5}, {11.4, 20.5}, {10.5, 22.5},
                                {11.4, 22.5}, {11.6, 22.7}, {12.5, 24.5}};
// R's bowl: the right half of an ellipse from the top bar to the middle one.
inline const Vec2 kBowlCentre{11.4, 21.5};
inline const Vec2 kBowlRadii{1.1, 1.0};
// C: an ellipse open to the right, the opening being the points right of
// the centre within this slope of the horizontal (about 40 degrees).
inline const Vec2 kCCentre{16.1, 22.5};
inline const Vec2 kCRadii{1.6, 2.0};
inline constexpr double kCOpening = 0.84;
// 4: left stroke 0-1, cross bar 1-2, right stroke 3-4.
inline const Vec2 kLetter4[] = {{18.5, 20.5}, {18.5, 22.5}, {20.5, 22.5}, {20.5, 20.5}, {20.5, 24.5}};

}  // namespace icon_design

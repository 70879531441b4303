// The frame's look, shared by all pieces: a raised grey rim (a lit tube
// 5 pixels across) that runs all round the window's inside, blue bands
// outside it, the title bar's bands inside it and the striped plates at
// the title bar's ends. Light comes from the upper left.
#pragma once

#include "colour.h"
#include "curve_path.h"
#include "geometry.h"

#include <functional>

namespace frame_style {

constexpr double kRimHalfWidth = 2.5;

// The frame's grey; the application's panels are the classic button face.
constexpr Rgb kFrameGrey = Hex(0xCFCFCF);
constexpr Rgb kButtonFace = Hex(0xD4D0C8);
constexpr Rgb kOutline = Hex(0x0B1A3A);

// Rim at signed distance d from its centre line (|d| <= kRimHalfWidth).
Rgb RimColour(double d, Vec2 outward);

// A blue band between the window edge and the rim. `depth` runs from 0 at
// the window edge to `width` at the rim; the first pixel is the outline.
Rgb SideBandColour(double depth, double width, Vec2 outward);
Rgb BottomBandColour(double depth, double width);

// Inside the rim on the title bar, by row: a dark caption band, then a
// lighter band, closed by a dark line on the last visible row (39).
Rgb TitleBandColour(double y);

// The horizontally striped plates at the title bar's ends, by row.
Rgb PlateColour(double y);

// Composes rim, outside and inside around `rim`; the rim casts a soft
// shadow down and to the right onto whatever lies beside it.
Rgb Compose(const CurvePath& rim, Vec2 p, const std::function<Rgb(Vec2)>& outside,
            const std::function<Rgb(Vec2)>& inside);

}  // namespace frame_style

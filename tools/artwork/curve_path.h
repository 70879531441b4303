// An open polyline that stands for the centre line of the frame's rim. It
// answers, for any point, how far the point is from the line and on which
// side: the path runs clockwise around the window's inside, so the inside
// lies to the right of the direction of travel (y grows downwards).
#pragma once

#include "geometry.h"

#include <vector>

struct PathHit {
    double signedDistance = 0;  // > 0 on the inner side, < 0 on the outer side
    Vec2 outward;               // unit normal of the nearest segment, towards the outer side
};

class CurvePath {
public:
    void MoveTo(Vec2 p);
    void LineTo(Vec2 p);
    // A quarter circle around `centre`, from centre + from to centre + to
    // (from and to are perpendicular radius vectors).
    void QuarterArcTo(Vec2 centre, Vec2 from, Vec2 to);
    // From the current point to `to`, with y following a smooth step over x:
    // level at both ends, steepest in the middle.
    void SmoothStepTo(Vec2 to);

    PathHit Nearest(Vec2 p) const;

private:
    std::vector<Vec2> points_;
};

// The application icon as a scalable picture: the design of
// app_icon_design.h in SVG shapes, with drawn "RC4" letters.
#pragma once

#include <string>

// A complete SVG document with a 32-unit view box, 256 pixels by default.
std::string AppIconSvg();

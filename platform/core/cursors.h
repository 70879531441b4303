// The mouse cursors a control can ask for, by their classic identifiers;
// each backend shows its own picture for them.
#pragma once

#include "platform/core/named_value.h"

#include <cstdint>

using TCursor = std::int16_t;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;

inline constexpr NamedValue<TCursor> kCursorNames[] = {
    {"crDefault", crDefault},     {"crNone", crNone},         {"crArrow", crArrow},
    {"crCross", crCross},         {"crIBeam", crIBeam},       {"crSizeNESW", crSizeNESW},
    {"crSizeNS", crSizeNS},       {"crSizeNWSE", crSizeNWSE}, {"crSizeWE", crSizeWE},
    {"crHourGlass", crHourGlass}, {"crNo", crNo},             {"crHandPoint", crHandPoint},
    {"crSizeAll", crSizeAll},
};

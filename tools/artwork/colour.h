// Colours as three doubles on the 0..255 scale, mixed freely while drawing
// and rounded to bytes only when a picture is stored.
#pragma once

#include <algorithm>
#include <cstdint>

struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;
};

constexpr Rgb Hex(std::uint32_t rgb)
{
    return {double((rgb >> 16) & 0xFF), double((rgb >> 8) & 0xFF), double(rgb & 0xFF)};
}

inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator*(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }

// a at t = 0, b at t = 1.
inline Rgb Mix(Rgb a, Rgb b, double t) { return a * (1 - t) + b * t; }

inline std::uint8_t ToByte(double v)
{
    return static_cast<std::uint8_t>(std::clamp(v + 0.5, 0.0, 255.0));
}

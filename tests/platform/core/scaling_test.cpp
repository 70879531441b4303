#include "platform/core/scaling.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(Scaling, FormPixelsBecomeScaleTimesAsManyDevicePixels)
{
    EXPECT_EQ(scaling::ToDevice(TPoint{415, -322}, 2), (TPoint{830, -644}));
    EXPECT_EQ(scaling::ToDevice(Bounds(304, 223, 415, 322), 3), Bounds(912, 669, 1245, 966));
    EXPECT_EQ(scaling::ToDevice(TPoint{7, 9}, 1), (TPoint{7, 9}));
    // Held at the ends of the 32-bit range instead of wrapping.
    EXPECT_EQ(scaling::ToDevice(TPoint{kMax, kMin}, 4), (TPoint{kMax, kMin}));
    EXPECT_EQ(scaling::ToDevice(kMax / 2 + 1, 2), kMax);
}

// A device pixel belongs to the form pixel it is part of, to the left and
// above the origin too.
TEST(Scaling, DevicePointsFallIntoTheirFormPixel)
{
    struct Case {
        std::int32_t device;
        int scale;
        std::int32_t form;
    };
    const Case cases[] = {
        {0, 2, 0},   {1, 2, 0},   {2, 2, 1},      {3, 2, 1},       {-1, 2, -1},   {-2, 2, -1},
        {-3, 2, -2}, {8, 3, 2},   {9, 3, 3},      {-9, 3, -3},     {-10, 3, -4},  {5, 1, 5},
        {kMax, 4, kMax / 4}, {kMin, 4, kMin / 4}, {kMin + 1, 4, kMin / 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scaling::ToForms(TPoint{c.device, c.device}, c.scale), (TPoint{c.form, c.form}))
            << c.device << " at " << c.scale;
}

// Only form pixels wholly inside the device rectangle: a maximised window
// stays within the work area.
TEST(Scaling, AreasShrinkToTheFormPixelsWhollyInside)
{
    EXPECT_EQ(scaling::ToFormsInside({0, 0, 1920, 1050}, 2), (TRect{0, 0, 960, 525}));
    EXPECT_EQ(scaling::ToFormsInside({1, 31, 1919, 1049}, 2), (TRect{1, 16, 959, 524}));
    EXPECT_EQ(scaling::ToFormsInside({-3, -3, 3, 3}, 2), (TRect{-1, -1, 1, 1}));
    EXPECT_EQ(scaling::ToFormsInside({0, 0, 1024, 738}, 3), (TRect{0, 0, 341, 246}));
    EXPECT_EQ(scaling::ToFormsInside({kMin, kMin, kMax, kMax}, 4), (TRect{kMin / 4, kMin / 4, kMax / 4, kMax / 4}));
    for (int scale = 1; scale <= 4; ++scale) {
        const TRect device{-7, 5, 1001, 777};
        const TRect inside = scaling::ToDevice(scaling::ToFormsInside(device, scale), scale);
        EXPECT_EQ(inside.Intersect(device), inside) << scale;
        EXPECT_LT(device.Right - inside.Right, scale);
        EXPECT_LT(inside.Left - device.Left, scale);
    }
}

}  // namespace

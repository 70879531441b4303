#include "platform/graphics/bevel.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/canvas_state_saver.h"
#include "tests/platform/graphics/changed_pixels.h"

#include <gtest/gtest.h>

#include <limits>

using namespace gfx;

namespace {

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();
constexpr std::uint32_t kBackground = 0xFF123456;
constexpr std::uint32_t kRed = 0xFFFF0000;

Bitmap Blank(int w = 10, int h = 8) { return Bitmap(w, h, kBackground); }

// The rectangle of pixels that differ from the background; empty if none.
TRect Touched(const Bitmap& b) { return PixelsOtherThan(b, kBackground); }

int CountTouched(const Bitmap& b)
{
    int n = 0;
    for (std::uint32_t p : b.pixels)
        n += p != kBackground;
    return n;
}

TEST(Canvas, FillIsClippedToClipAndBitmapWhateverTheCoordinates)
{
    struct Case {
        const char* what;
        TPoint origin;
        TRect clip;  // device; {} means the whole bitmap
        TRect fill;  // logical
        TRect expected;
    };
    const Case cases[] = {
        {"inside", {0, 0}, {}, {2, 1, 5, 4}, {2, 1, 5, 4}},
        {"over every edge", {0, 0}, {}, {-5, -5, 50, 50}, {0, 0, 10, 8}},
        {"left of the bitmap", {0, 0}, {}, {-5, 0, 0, 8}, {}},
        {"extreme values", {0, 0}, {}, {kMin, kMin, kMax, kMax}, {0, 0, 10, 8}},
        {"reversed", {0, 0}, {}, {5, 5, 2, 2}, {}},
        {"negative origin", {-3, -2}, {}, {3, 2, 6, 4}, {0, 0, 3, 2}},
        {"origin near the limit", {kMax - 5, 0}, {}, {kMin, 0, kMax, 2}, {0, 0, 10, 2}},
        {"past the 32-bit range", {5, 0}, {}, {kMax - 2, 0, kMax, 8}, {}},
        {"narrow clip", {0, 0}, {3, 2, 6, 5}, {0, 0, 10, 8}, {3, 2, 6, 5}},
        {"clip and origin", {4, 4}, {3, 2, 6, 5}, {-2, -3, 1, 0}, {3, 2, 5, 4}},
        {"clip beyond the bitmap", {0, 0}, {5, 5, 100, 100}, {0, 0, 100, 100}, {5, 5, 10, 8}},
    };
    for (const Case& c : cases) {
        Bitmap b = Blank();
        Canvas canvas(b);
        if (!c.clip.IsEmpty())
            canvas.SetClipRect(c.clip);
        canvas.SetOrigin(c.origin);
        canvas.FillRect(c.fill, clRed);
        EXPECT_EQ(Touched(b), c.expected) << c.what;
        EXPECT_EQ(CountTouched(b), c.expected.Width() * c.expected.Height()) << c.what;
    }
}

TEST(Canvas, LinesAndFramesAtTheEdgesOfTheCoordinateRange)
{
    Bitmap b = Blank();
    Canvas canvas(b);
    // Logical row kMax lies at device row 2: no 32-bit overflow on the way.
    canvas.SetOrigin({0, kMin + 3});
    canvas.HorizontalLine(kMin, kMax, kMax, clRed);
    canvas.VerticalLine(kMax, kMin, kMax, clRed);
    canvas.Frame3D({kMax - 1, 0, kMax, 1}, clRed, clRed, 3);
    EXPECT_EQ(Touched(b), (TRect{0, 2, 10, 3}));
    EXPECT_EQ(CountTouched(b), 10);

    Bitmap c = Blank();
    Canvas plain(c);
    plain.HorizontalLine(-4, 4, 7, clRed);
    plain.VerticalLine(9, -1, 2, clRed);
    plain.FrameRect({kMin, kMin, kMax, kMax}, clRed);  // its edges are all far outside
    EXPECT_EQ(CountTouched(c), 4 + 2);
    EXPECT_EQ(c.At(3, 7), kRed);
    EXPECT_EQ(c.At(9, 1), kRed);
}

TEST(Canvas, SaverRestoresNestedClipsAndOrigins)
{
    Bitmap b = Blank();
    Canvas canvas(b);
    {
        CanvasStateSaver outer(canvas);
        canvas.MoveOrigin(2, 1);
        canvas.IntersectClip({0, 0, 6, 5});  // device 2,1 .. 8,6
        {
            CanvasStateSaver inner(canvas);
            canvas.MoveOrigin(3, 3);
            canvas.IntersectClip({-10, -10, 100, 100});  // cannot widen
            EXPECT_EQ(canvas.ClipRect(), (TRect{2, 1, 8, 6}));
            canvas.FillRect({0, 0, 100, 100}, clRed);
            EXPECT_EQ(Touched(b), (TRect{5, 4, 8, 6}));
        }
        EXPECT_EQ(canvas.Origin(), (TPoint{2, 1}));
        EXPECT_EQ(canvas.ClipRect(), (TRect{2, 1, 8, 6}));
        canvas.FillRect({-100, -100, 100, 100}, clRed);
        EXPECT_EQ(Touched(b), (TRect{2, 1, 8, 6}));
    }
    EXPECT_EQ(canvas.Origin(), (TPoint{0, 0}));
    EXPECT_EQ(canvas.ClipRect(), (TRect{0, 0, 10, 8}));
    EXPECT_FALSE(canvas.IsVisible({10, 0, 20, 8}));
    canvas.FillRect({0, 0, 100, 100}, clRed);
    EXPECT_EQ(CountTouched(b), 80);
}

TEST(Canvas, BitmapIsCopiedAtNaturalSizeAndClippedToAPiece)
{
    // 5 x 4 picture whose every pixel is distinct.
    Bitmap picture(5, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            picture.At(x, y) = 0xFF000000u | static_cast<std::uint32_t>(y * 16 + x + 1);

    struct Case {
        TPoint at;
        TRect clip;  // device
    };
    const Case cases[] = {
        {{2, 1}, {0, 0, 10, 8}},   {{-2, -1}, {0, 0, 10, 8}}, {{8, 6}, {0, 0, 10, 8}},
        {{1, 1}, {2, 2, 4, 3}},    {{kMin, 0}, {0, 0, 10, 8}}, {{kMax, kMax}, {0, 0, 10, 8}},
        {{3, 2}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Bitmap b = Blank();
        Canvas canvas(b);
        canvas.SetClipRect(c.clip);
        canvas.DrawBitmap(c.at.x, c.at.y, picture);
        for (int y = 0; y < b.height; ++y) {
            for (int x = 0; x < b.width; ++x) {
                const long long sx = static_cast<long long>(x) - c.at.x, sy = static_cast<long long>(y) - c.at.y;
                const bool shown = c.clip.Contains({x, y}) && sx >= 0 && sx < 5 && sy >= 0 && sy < 4;
                const std::uint32_t expected = shown ? picture.At(static_cast<int>(sx), static_cast<int>(sy)) : kBackground;
                ASSERT_EQ(b.At(x, y), expected) << "at " << c.at.x << "," << c.at.y << " pixel " << x << "," << y;
            }
        }
    }
}

TEST(Canvas, BevelsUseTheClassicShades)
{
    const std::uint32_t white = 0xFFFFFFFF, shadow = 0xFF808080, dark = 0xFF404040, light = 0xFFD4D0C8;
    struct Probe {
        int x, y;
        std::uint32_t color;
    };
    struct Case {
        Bevel bevel;
        TRect inside;
        std::vector<Probe> probes;
    };
    // Each bevel drawn around {1, 1, 8, 7} on a 10 x 8 bitmap.
    const Case cases[] = {
        {Bevel::RaisedPanel, {2, 2, 7, 6},
         {{1, 1, white}, {6, 1, white}, {1, 5, white}, {7, 1, shadow}, {1, 6, shadow}, {7, 6, shadow}, {4, 6, shadow},
          {2, 2, kBackground}, {0, 0, kBackground}, {8, 7, kBackground}}},
        {Bevel::LoweredPanel, {2, 2, 7, 6}, {{1, 1, shadow}, {4, 1, shadow}, {7, 6, white}, {7, 1, white}}},
        {Bevel::SunkenEdge, {3, 3, 6, 5},
         {{1, 1, shadow}, {2, 2, dark}, {5, 2, dark}, {2, 4, dark}, {7, 6, white}, {6, 5, light}, {6, 2, light},
          {3, 3, kBackground}}},
        {Bevel::RaisedButton, {3, 3, 6, 5},
         {{1, 1, white}, {2, 2, light}, {7, 6, dark}, {7, 1, dark}, {6, 5, shadow}, {2, 5, shadow}, {3, 3, kBackground}}},
        {Bevel::PressedButton, {3, 3, 6, 5}, {{1, 1, dark}, {7, 6, dark}, {2, 2, shadow}, {6, 5, shadow}}},
    };
    for (const Case& c : cases) {
        Bitmap b = Blank();
        Canvas canvas(b);
        EXPECT_EQ(DrawBevel(canvas, {1, 1, 8, 7}, c.bevel), c.inside) << static_cast<int>(c.bevel);
        for (const Probe& p : c.probes)
            EXPECT_EQ(b.At(p.x, p.y), p.color) << "bevel " << static_cast<int>(c.bevel) << " at " << p.x << "," << p.y;
    }
}

TEST(Canvas, BevelOnATinyRectangleStaysInsideIt)
{
    Bitmap b = Blank();
    Canvas canvas(b);
    const TRect inner = DrawBevel(canvas, {4, 4, 6, 5}, Bevel::SunkenEdge);
    EXPECT_TRUE(inner.IsEmpty());
    EXPECT_EQ(Touched(b), (TRect{4, 4, 6, 5}));
}

TEST(Canvas, FocusRectInvertsEveryOtherOutlinePixelAndUndoesItself)
{
    Bitmap b = Blank();
    Canvas canvas(b);
    const TRect r{1, 1, 9, 7};
    canvas.DrawFocusRect(r);
    int inverted = 0;
    for (int y = 0; y < b.height; ++y) {
        for (int x = 0; x < b.width; ++x) {
            const bool onOutline = r.Contains({x, y}) && (x == 1 || x == 8 || y == 1 || y == 6);
            if (b.At(x, y) != kBackground) {
                EXPECT_TRUE(onOutline) << x << "," << y;
                EXPECT_EQ(b.At(x, y), kBackground ^ 0x00FFFFFFu);
                ++inverted;
            }
        }
    }
    EXPECT_EQ(inverted, 12);  // half of the 24 outline pixels
    EXPECT_NE(b.At(1, 1), b.At(2, 1));  // dotted
    canvas.DrawFocusRect(r);
    EXPECT_EQ(CountTouched(b), 0);
}

TEST(Canvas, MaskBlendsByCoverage)
{
    Bitmap b(3, 1, 0xFF000000);
    Canvas canvas(b);
    const AlphaMask mask{3, 1, {0, 128, 255}};
    canvas.DrawMask(0, 0, mask, clWhite);
    EXPECT_EQ(b.At(0, 0), 0xFF000000u);
    EXPECT_EQ(b.At(1, 0), 0xFF808080u);
    EXPECT_EQ(b.At(2, 0), 0xFFFFFFFFu);
    canvas.DrawMask(0, 0, mask, clNone);
    EXPECT_EQ(b.At(1, 0), 0xFF808080u);
}

// At scale 2 every logical pixel is two by two device pixels, while
// pictures and masks, made at that scale, are copied pixel for pixel.
TEST(Canvas, AtScaleTwoLogicalPixelsAreTwoByTwoAndPicturesCopyAsTheyAre)
{
    Bitmap b = Blank(20, 16);
    Canvas canvas(b, 2);
    EXPECT_EQ(canvas.Scale(), 2);
    canvas.MoveOrigin(1, 1);  // device (2, 2)
    EXPECT_EQ(canvas.Origin(), (TPoint{2, 2}));

    canvas.HorizontalLine(0, 3, 0, clRed);  // logical row 0, columns 0..2
    EXPECT_EQ(Touched(b), (TRect{2, 2, 8, 4}));
    EXPECT_EQ(CountTouched(b), 12);

    b = Blank(20, 16);
    canvas.IntersectClip({0, 0, 4, 4});  // device 2..9
    EXPECT_EQ(canvas.ClipRect(), (TRect{2, 2, 10, 10}));
    canvas.FillRect({-5, -5, 50, 50}, clRed);
    EXPECT_EQ(Touched(b), (TRect{2, 2, 10, 10}));

    b = Blank(20, 16);
    Canvas pictures(b, 2);
    Bitmap picture(3, 3, kRed);  // already at the scale: three device pixels
    pictures.DrawBitmap(1, 2, picture);
    EXPECT_EQ(Touched(b), (TRect{2, 4, 5, 7}));
    const AlphaMask mask{3, 1, std::vector<std::uint8_t>(3, 255)};
    pictures.DrawMask(5, 0, mask, clRed);
    EXPECT_EQ(b.At(10, 0), kRed);
    EXPECT_EQ(b.At(12, 0), kRed);
    EXPECT_EQ(b.At(13, 0), kBackground);
    EXPECT_EQ(b.At(10, 1), kBackground);

    // Focus dots are logical pixels: two by two device pixels each.
    b = Blank(20, 16);
    Canvas focus(b, 2);
    focus.DrawFocusRect({0, 0, 6, 1});
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 2; ++y)
            EXPECT_EQ(b.At(x, y) != kBackground, (x / 2) % 2 == 0) << x << "," << y;
    EXPECT_EQ(CountTouched(b), 12);
}

}  // namespace


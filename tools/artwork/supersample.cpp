#include "supersample.h"

namespace {

constexpr int kGrid = 4;

double SampleOffset(int k) { return (k + 0.5) / kGrid; }

}  // namespace

RgbImage RenderColourField(int width, int height, const ColourField& field)
{
    RgbImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Rgb sum;
            for (int sy = 0; sy < kGrid; ++sy)
                for (int sx = 0; sx < kGrid; ++sx)
                    sum = sum + field(x + SampleOffset(sx), y + SampleOffset(sy));
            const Rgb mean = sum * (1.0 / (kGrid * kGrid));
            std::uint8_t* out = image.At(x, y);
            out[0] = ToByte(mean.r);
            out[1] = ToByte(mean.g);
            out[2] = ToByte(mean.b);
        }
    }
    return image;
}

RgbaImage RenderPaintFieldHardEdged(int width, int height, const PaintField& field)
{
    RgbaImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Rgb weighted;
            double coverage = 0;
            for (int sy = 0; sy < kGrid; ++sy) {
                for (int sx = 0; sx < kGrid; ++sx) {
                    const Paint paint = field(x + SampleOffset(sx), y + SampleOffset(sy));
                    weighted = weighted + paint.colour * paint.coverage;
                    coverage += paint.coverage;
                }
            }
            std::uint8_t* out = image.At(x, y);
            if (coverage * 2 < kGrid * kGrid)
                continue;  // stays transparent black
            const Rgb mean = weighted * (1.0 / coverage);
            out[0] = ToByte(mean.r);
            out[1] = ToByte(mean.g);
            out[2] = ToByte(mean.b);
            out[3] = 255;
        }
    }
    return image;
}

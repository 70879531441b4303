#include "supersample.h"

namespace {

constexpr int kGrid = 4;

double SampleOffset(int k) { return (k + 0.5) / kGrid; }

// Calls `store(x, y, mean colour, coverage out of kGrid * kGrid)` for each
// pixel with any coverage.
template <typename Store>
void SamplePaintField(int width, int height, const PaintField& field, Store store)
{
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
            if (coverage > 0)
                store(x, y, weighted * (1.0 / coverage), coverage);
        }
    }
}

void StoreColour(std::uint8_t* out, Rgb colour, double alpha)
{
    out[0] = ToByte(colour.r);
    out[1] = ToByte(colour.g);
    out[2] = ToByte(colour.b);
    out[3] = ToByte(alpha);
}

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

RgbaImage RenderPaintField(int width, int height, const PaintField& field)
{
    RgbaImage image(width, height);
    SamplePaintField(width, height, field, [&image](int x, int y, Rgb mean, double coverage) {
        StoreColour(image.At(x, y), mean, 255 * coverage / (kGrid * kGrid));
    });
    return image;
}

RgbaImage RenderPaintFieldHardEdged(int width, int height, const PaintField& field)
{
    RgbaImage image(width, height);
    SamplePaintField(width, height, field, [&image](int x, int y, Rgb mean, double coverage) {
        if (coverage * 2 >= kGrid * kGrid)  // else it stays transparent black
            StoreColour(image.At(x, y), mean, 255);
    });
    return image;
}

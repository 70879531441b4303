// text_crispness ONE.png SCALED.png SCALE X Y W H [X Y W H ...]
// Measures text drawn at a scale against the same window at scale 1 and
// against that window's pixels repeated SCALE times (the text blown up):
// ONE.png and SCALED.png are the window at scale 1 and at SCALE, and each
// X Y W H a box of text on a plain background, in the form's pixels.
// The scaled text passes when, over all boxes,
//   - it has detail finer than a form pixel: most SCALE x SCALE blocks
//     with ink are not one colour, where the repeated copy has none;
//   - its edges are sharp: the mean step across an edge (each step weighted
//     by its size; 1 where ink starts in one pixel) is at least half that of
//     the repeated copy, whose edges are all one step; a smooth enlargement
//     of the scale-1 text stays well below that;
// and in every box it lies where the scale-1 text does: its ink starts in
// the same column and its middle height agrees, within a form pixel's
// worth of device pixels less one.
// Prints the figures (also for the repeated copy and a smooth, bilinear
// enlargement of ONE). Exits 0 when the text passes, 1 when it does not,
// 2 for bad arguments or unreadable files.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

namespace {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // 3 bytes a pixel

    const std::uint8_t* At(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
    std::uint8_t* At(int x, int y) { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

bool ReadPng(const char* path, Image& out)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path))
        return false;
    image.format = PNG_FORMAT_RGB;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) != 0;
}

struct Box {
    int x, y, w, h;  // form pixels
};

// The box's most frequent colour at scale 1: the background the text is on.
std::uint32_t Background(const Image& one, const Box& b)
{
    std::map<std::uint32_t, int> counts;
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x) {
            const std::uint8_t* p = one.At(x, y);
            ++counts[(std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2]];
        }
    return std::max_element(counts.begin(), counts.end(), [](auto& l, auto& r) { return l.second < r.second; })->first;
}

// 0 on the background to 1 for the farthest colour, by the channel that
// differs most.
double Ink(const std::uint8_t* p, std::uint32_t background)
{
    int most = 0;
    for (int c = 0; c < 3; ++c)
        most = std::max(most, std::abs(p[c] - static_cast<int>((background >> (16 - 8 * c)) & 0xFF)));
    return most / 255.0;
}

constexpr double kInked = 0.2;      // a pixel with ink
constexpr double kBlockStep = 0.1;  // a block that is not one colour

struct Figures {
    long inkedBlocks = 0;
    long finerBlocks = 0;
    double stepSum = 0;
    double stepSquares = 0;
    double inkSum = 0;
    double inkY = 0;      // ink-weighted middle height, in device pixels
    int firstInkX = -1;   // the first column with ink, in device pixels

    void Add(const Figures& o)
    {
        inkedBlocks += o.inkedBlocks;
        finerBlocks += o.finerBlocks;
        stepSum += o.stepSum;
        stepSquares += o.stepSquares;
    }
    double Finer() const { return inkedBlocks ? double(finerBlocks) / inkedBlocks : 0; }
    double Sharpness() const { return stepSum > 0 ? stepSquares / stepSum : 0; }
    double MiddleY() const { return inkSum > 0 ? inkY / inkSum : 0; }
};

// Figures of `image` (at `scale`) over box `b`, relative to the box's corner.
Figures Measure(const Image& image, int scale, const Box& b, std::uint32_t background)
{
    Figures f;
    const int left = b.x * scale, top = b.y * scale, right = (b.x + b.w) * scale, bottom = (b.y + b.h) * scale;
    auto ink = [&](int x, int y) { return Ink(image.At(x, y), background); };
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const double here = ink(x, y);
            f.inkSum += here;
            f.inkY += here * (y - top + 0.5);
            if (here >= kInked && (f.firstInkX < 0 || x - left < f.firstInkX))
                f.firstInkX = x - left;
            for (const auto& [nx, ny] : {std::pair{x + 1, y}, std::pair{x, y + 1}}) {
                if (nx >= right || ny >= bottom)
                    continue;
                const double step = std::abs(ink(nx, ny) - here);
                f.stepSum += step;
                f.stepSquares += step * step;
            }
        }
    }
    for (int by = top; by < bottom; by += scale) {
        for (int bx = left; bx < right; bx += scale) {
            double low = 1, high = 0;
            for (int y = by; y < by + scale; ++y)
                for (int x = bx; x < bx + scale; ++x) {
                    low = std::min(low, ink(x, y));
                    high = std::max(high, ink(x, y));
                }
            if (high >= kInked) {
                ++f.inkedBlocks;
                f.finerBlocks += high - low > kBlockStep;
            }
        }
    }
    return f;
}

// The scale-1 window with each pixel repeated, and enlarged smoothly.
Image Repeated(const Image& one, int scale)
{
    Image out{one.width * scale, one.height * scale, {}};
    out.rgb.resize(static_cast<std::size_t>(out.width) * out.height * 3);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            std::copy_n(one.At(x / scale, y / scale), 3, out.At(x, y));
    return out;
}

Image Smooth(const Image& one, int scale)
{
    Image out{one.width * scale, one.height * scale, {}};
    out.rgb.resize(static_cast<std::size_t>(out.width) * out.height * 3);
    struct Tap {
        int low, high;
        double t;
    };
    auto tap = [&](int i, int length) {
        const double p = (i + 0.5) / scale - 0.5;
        const int low = static_cast<int>(std::floor(p));
        return Tap{std::clamp(low, 0, length - 1), std::clamp(low + 1, 0, length - 1), p - low};
    };
    for (int y = 0; y < out.height; ++y) {
        const Tap ty = tap(y, one.height);
        for (int x = 0; x < out.width; ++x) {
            const Tap tx = tap(x, one.width);
            for (int c = 0; c < 3; ++c) {
                const double upper = one.At(tx.low, ty.low)[c] * (1 - tx.t) + one.At(tx.high, ty.low)[c] * tx.t;
                const double lower = one.At(tx.low, ty.high)[c] * (1 - tx.t) + one.At(tx.high, ty.high)[c] * tx.t;
                out.At(x, y)[c] = static_cast<std::uint8_t>(std::lround(upper * (1 - ty.t) + lower * ty.t));
            }
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 8 || (argc - 4) % 4 != 0) {
        std::fprintf(stderr, "usage: text_crispness ONE.png SCALED.png SCALE X Y W H [X Y W H ...]\n");
        return 2;
    }
    Image one, scaled;
    if (!ReadPng(argv[1], one) || !ReadPng(argv[2], scaled)) {
        std::fprintf(stderr, "text_crispness: cannot read %s or %s\n", argv[1], argv[2]);
        return 2;
    }
    const int scale = std::atoi(argv[3]);
    if (scale < 2 || scaled.width != one.width * scale || scaled.height != one.height * scale) {
        std::fprintf(stderr, "text_crispness: %s is %dx%d, not %s (%dx%d) times %s\n", argv[2], scaled.width,
                     scaled.height, argv[1], one.width, one.height, argv[3]);
        return 2;
    }
    const Image repeated = Repeated(one, scale), smooth = Smooth(one, scale);
    Figures ofScaled, ofRepeated, ofSmooth;
    bool inPlace = true;
    for (int i = 4; i < argc; i += 4) {
        const Box b{std::atoi(argv[i]), std::atoi(argv[i + 1]), std::atoi(argv[i + 2]), std::atoi(argv[i + 3])};
        if (b.w <= 0 || b.h <= 0 || b.x < 0 || b.y < 0 || b.x + b.w > one.width || b.y + b.h > one.height) {
            std::fprintf(stderr, "text_crispness: box %d %d %d %d is not inside the window\n", b.x, b.y, b.w, b.h);
            return 2;
        }
        const std::uint32_t background = Background(one, b);
        const Figures boxScaled = Measure(scaled, scale, b, background);
        const Figures boxRepeated = Measure(repeated, scale, b, background);
        // Where the text starts and its middle height, against the scale-1
        // text's (repeated, so in device pixels too).
        const int startShift = boxScaled.firstInkX - boxRepeated.firstInkX;
        const double middleShift = boxScaled.MiddleY() - boxRepeated.MiddleY();
        const bool here = boxScaled.firstInkX >= 0 && boxRepeated.firstInkX >= 0 && std::abs(startShift) < scale &&
                          std::abs(middleShift) < scale;
        std::printf("box %d %d %d %d: starts %+d, middle %+.2f device pixels from the scale-1 text%s\n", b.x, b.y,
                    b.w, b.h, startShift, middleShift, here ? "" : "  <- moved");
        inPlace = inPlace && here;
        ofScaled.Add(boxScaled);
        ofRepeated.Add(boxRepeated);
        ofSmooth.Add(Measure(smooth, scale, b, background));
    }
    std::printf("%-10s %8s %10s\n", "", "finer", "sharpness");
    for (const auto& [name, f] :
         {std::pair{"scaled", &ofScaled}, std::pair{"repeated", &ofRepeated}, std::pair{"smooth", &ofSmooth}})
        std::printf("%-10s %8.3f %10.3f\n", name, f->Finer(), f->Sharpness());

    const bool fine = ofScaled.Finer() >= 0.5 && ofRepeated.Finer() == 0;
    const bool sharp = ofScaled.Sharpness() >= 0.5 * ofRepeated.Sharpness();
    if (!fine)
        std::printf("FAIL: the scaled text has no detail finer than a form pixel\n");
    if (!sharp)
        std::printf("FAIL: the scaled text's edges are not sharp\n");
    if (!inPlace)
        std::printf("FAIL: the scaled text is not where the scale-1 text is\n");
    return fine && sharp && inPlace ? 0 : 1;
}

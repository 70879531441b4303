#include "platform/graphics/bitmap_enlarge.h"

#include <algorithm>
#include <array>
#include <vector>

namespace gfx {
namespace {

// Where output column (or row) i of a factor-s enlargement samples the
// original: the lower source index and the weight of the next one, in
// 1/256ths; sources beyond the edge are held at the edge.
struct Tap {
    int low;
    int high;
    int weight;  // of high, 0..256
};

std::vector<Tap> Taps(int sourceLength, int factor)
{
    std::vector<Tap> taps(static_cast<std::size_t>(sourceLength) * factor);
    const int last = sourceLength - 1;
    for (int i = 0; i < static_cast<int>(taps.size()); ++i) {
        // Source position of the output pixel's centre, in 1/(2 * factor)
        // steps: (i + 0.5) / factor - 0.5.
        const int twice = 2 * i + 1 - factor;  // times 2 * factor
        const int low = twice < 0 ? -1 : twice / (2 * factor);
        const int remainder = twice - low * 2 * factor;
        const int weight = (remainder * 256 + factor) / (2 * factor);  // rounded
        taps[static_cast<std::size_t>(i)] = {std::clamp(low, 0, last), std::clamp(low + 1, 0, last), weight};
    }
    return taps;
}

using Channels = std::array<std::uint32_t, 4>;  // premultiplied b, g, r and a, times 256

Channels Premultiplied(std::uint32_t argb)
{
    const std::uint32_t a = argb >> 24;
    return {(argb & 0xFF) * a, ((argb >> 8) & 0xFF) * a, ((argb >> 16) & 0xFF) * a, a * 255};
}

Channels Mix(const Channels& low, const Channels& high, int weight)
{
    Channels out;
    for (std::size_t c = 0; c < 4; ++c)
        out[c] = (low[c] * static_cast<std::uint32_t>(256 - weight) + high[c] * static_cast<std::uint32_t>(weight) + 128) >> 8;
    return out;
}

std::uint32_t Packed(const Channels& c)
{
    const std::uint32_t alpha255 = c[3];  // alpha times 255
    if (alpha255 == 0)
        return 0;
    const std::uint32_t a = (alpha255 + 127) / 255;
    auto channel = [&](std::uint32_t premultiplied) {
        return std::min<std::uint32_t>(255, (premultiplied * 255 + alpha255 / 2) / alpha255);
    };
    return (a << 24) | (channel(c[2]) << 16) | (channel(c[1]) << 8) | channel(c[0]);
}

}  // namespace

Bitmap EnlargeSmoothly(const Bitmap& picture, int factor)
{
    if (factor <= 1 || picture.IsEmpty())
        return picture;
    const std::vector<Tap> columns = Taps(picture.width, factor);
    const std::vector<Tap> rows = Taps(picture.height, factor);
    Bitmap out(picture.width * factor, picture.height * factor);
    for (int y = 0; y < out.height; ++y) {
        const Tap& row = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < out.width; ++x) {
            const Tap& column = columns[static_cast<std::size_t>(x)];
            const Channels top = Mix(Premultiplied(picture.At(column.low, row.low)),
                                     Premultiplied(picture.At(column.high, row.low)), column.weight);
            const Channels bottom = Mix(Premultiplied(picture.At(column.low, row.high)),
                                        Premultiplied(picture.At(column.high, row.high)), column.weight);
            out.At(x, y) = Packed(Mix(top, bottom, row.weight));
        }
    }
    return out;
}

}  // namespace gfx

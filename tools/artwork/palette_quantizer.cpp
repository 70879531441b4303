#include "palette_quantizer.h"

#include <algorithm>
#include <limits>
#include <map>

namespace {

constexpr int kOpaqueColours = 255;  // index 0 is the transparent colour

struct ColourCount {
    std::uint32_t rgb;
    long count;
};

int Channel(std::uint32_t rgb, int channel) { return static_cast<int>((rgb >> (16 - 8 * channel)) & 0xFF); }

struct Spread {
    int channel = 0;
    int range = 0;
};

Spread WidestChannel(const std::vector<ColourCount>& box)
{
    Spread widest;
    for (int channel = 0; channel < 3; ++channel) {
        int low = 255, high = 0;
        for (const ColourCount& c : box) {
            low = std::min(low, Channel(c.rgb, channel));
            high = std::max(high, Channel(c.rgb, channel));
        }
        if (high - low > widest.range)
            widest = {channel, high - low};
    }
    return widest;
}

// Splits the box with the widest channel range at its weighted median.
bool SplitWidestBox(std::vector<std::vector<ColourCount>>& boxes)
{
    int chosen = -1;
    Spread chosenSpread;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i].size() < 2)
            continue;
        const Spread spread = WidestChannel(boxes[i]);
        if (chosen < 0 || spread.range > chosenSpread.range) {
            chosen = static_cast<int>(i);
            chosenSpread = spread;
        }
    }
    if (chosen < 0)
        return false;
    std::vector<ColourCount> box = std::move(boxes[chosen]);
    const int channel = chosenSpread.channel;
    std::sort(box.begin(), box.end(), [channel](const ColourCount& a, const ColourCount& b) {
        const int ca = Channel(a.rgb, channel), cb = Channel(b.rgb, channel);
        return ca != cb ? ca < cb : a.rgb < b.rgb;
    });
    long total = 0;
    for (const ColourCount& c : box)
        total += c.count;
    long running = 0;
    std::size_t cut = 1;
    for (; cut < box.size() - 1; ++cut) {
        running += box[cut - 1].count;
        if (2 * running >= total)
            break;
    }
    boxes[chosen].assign(box.begin(), box.begin() + static_cast<long>(cut));
    boxes.emplace_back(box.begin() + static_cast<long>(cut), box.end());
    return true;
}

std::uint32_t WeightedMean(const std::vector<ColourCount>& box)
{
    long sums[3] = {0, 0, 0}, total = 0;
    for (const ColourCount& c : box) {
        for (int channel = 0; channel < 3; ++channel)
            sums[channel] += Channel(c.rgb, channel) * c.count;
        total += c.count;
    }
    std::uint32_t rgb = 0;
    for (int channel = 0; channel < 3; ++channel)
        rgb = (rgb << 8) | static_cast<std::uint32_t>((sums[channel] + total / 2) / total);
    return rgb;
}

std::uint8_t NearestIndex(const std::array<std::uint32_t, 256>& palette, int used, std::uint32_t rgb)
{
    int best = 1;
    long bestDistance = std::numeric_limits<long>::max();
    for (int i = 1; i <= used; ++i) {
        long distance = 0;
        for (int channel = 0; channel < 3; ++channel) {
            const long d = Channel(palette[i], channel) - Channel(rgb, channel);
            distance += d * d;
        }
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return static_cast<std::uint8_t>(best);
}

std::uint32_t PackRgb(const std::uint8_t* pixel)
{
    return (std::uint32_t{pixel[0]} << 16) | (std::uint32_t{pixel[1]} << 8) | pixel[2];
}

}  // namespace

IndexedImage QuantizeToPalette(const RgbaImage& image, std::uint32_t transparent)
{
    std::map<std::uint32_t, long> counts;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.At(x, y)[3] != 0)
                ++counts[PackRgb(image.At(x, y))];

    std::vector<std::vector<ColourCount>> boxes;
    if (!counts.empty()) {
        boxes.emplace_back();
        for (const auto& [rgb, count] : counts)
            boxes.back().push_back({rgb, count});
        while (static_cast<int>(boxes.size()) < kOpaqueColours && SplitWidestBox(boxes)) {
        }
    }

    IndexedImage result;
    result.width = image.width;
    result.height = image.height;
    result.palette[0] = transparent;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        result.palette[i + 1] = WeightedMean(boxes[i]);
    const int used = static_cast<int>(boxes.size());
    result.indices.reserve(static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            result.indices.push_back(image.At(x, y)[3] == 0 ? 0 : NearestIndex(result.palette, used, PackRgb(image.At(x, y))));
    return result;
}

RgbaImage ExpandIndexed(const IndexedImage& image)
{
    RgbaImage result(image.width, image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t index = image.indices[static_cast<std::size_t>(y) * image.width + x];
            if (index == 0)
                continue;
            const std::uint32_t rgb = image.palette[index];
            std::uint8_t* out = result.At(x, y);
            out[0] = static_cast<std::uint8_t>(rgb >> 16);
            out[1] = static_cast<std::uint8_t>(rgb >> 8);
            out[2] = static_cast<std::uint8_t>(rgb);
            out[3] = 255;
        }
    }
    return result;
}

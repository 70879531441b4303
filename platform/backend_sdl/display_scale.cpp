#include "platform/backend_sdl/display_scale.h"

#include "platform/core/scaling.h"
#include "platform/text/decimal_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A whole number, optionally signed; one too large for 64 bits still counts
// (as the largest or smallest such number). nullopt for anything else.
std::optional<std::int64_t> ParseWholeScale(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range)
        return negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return negative ? -value : value;
}

// A positive resolution in dots per inch, as Xft reads it (a decimal
// fraction is allowed), turned into a scale: 96 per step, rounded, and at
// least 1, as a screen of low resolution is simply not a dense one.
std::optional<std::int64_t> ParseDpiScale(std::string_view text)
{
    const std::optional<double> dpi = ParseDecimalNumber(text, /*allowExponent=*/false);
    if (!dpi || *dpi <= 0)
        return std::nullopt;
    return std::max<std::int64_t>(std::llround(std::min(*dpi / 96.0, 1000.0)), kMinDisplayScale);
}

std::string Size(int width, int height)
{
    return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

DisplayScaleChoice ChooseDisplayScale(const DisplayScaleSources& sources)
{
    DisplayScaleChoice choice;
    struct Source {
        const char* name;
        const std::optional<std::string_view>& value;
        std::optional<std::int64_t> (*parse)(std::string_view);
        const char* expected;
        bool isScale;  // the value is the scale itself, not a resolution
    };
    const Source order[] = {
        {"CIPHERLET_SCALE", sources.cipherletScale, ParseWholeScale, "a whole number", true},
        {"GDK_SCALE", sources.gdkScale, ParseWholeScale, "a whole number", true},
        {"Xft.dpi", sources.xftDpi, ParseDpiScale, "a positive number", false},
    };
    for (const Source& source : order) {
        if (!source.value)
            continue;
        const std::string_view text = Trimmed(*source.value);
        if (text.empty())
            continue;
        if (const auto scale = source.parse(text)) {
            choice.scale = static_cast<int>(std::clamp<std::int64_t>(*scale, kMinDisplayScale, kMaxDisplayScale));
            if (choice.scale != *scale)
                choice.notes.push_back(std::string(source.name) + " '" + std::string(*source.value) + "' " +
                                       (source.isScale ? "is" : "gives scale " + std::to_string(*scale) + ",") +
                                       " outside " + std::to_string(kMinDisplayScale) + " to " +
                                       std::to_string(kMaxDisplayScale) + ": using " + std::to_string(choice.scale));
            return choice;
        }
        choice.notes.push_back(std::string("ignoring ") + source.name + " '" + std::string(*source.value) +
                               "': not " + source.expected);
    }
    return choice;
}

DisplayScaleChoice FitDisplayScale(int asked, int width, int height, const TRect& workArea)
{
    DisplayScaleChoice choice;
    choice.scale = scaling::LargestFittingScale(width, height, workArea, asked);
    if (choice.scale < asked)
        choice.notes.push_back("scale " + std::to_string(asked) + " makes the window " +
                               Size(width * asked, height * asked) + ", larger than the work area " +
                               Size(workArea.Width(), workArea.Height()) + ": using scale " +
                               std::to_string(choice.scale));
    return choice;
}

int MonitorDisplayScale(const DisplayScaleSources& startUp, std::string_view monitorDpi, int width, int height,
                        const TRect& workArea)
{
    DisplayScaleSources sources = startUp;
    sources.xftDpi = monitorDpi;
    return FitDisplayScale(ChooseDisplayScale(sources).scale, width, height, workArea).scale;
}

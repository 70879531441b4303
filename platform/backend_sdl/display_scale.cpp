#include "platform/backend_sdl/display_scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

int Clamped(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, kMinDisplayScale, kMaxDisplayScale));
}

// A whole number, optionally signed; one too large for 64 bits still counts
// (it clamps to the top). nullopt for anything else.
std::optional<int> ParseWholeScale(std::string_view text)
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
        return negative ? kMinDisplayScale : kMaxDisplayScale;
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return Clamped(negative ? -value : value);
}

// A positive resolution in dots per inch, as Xft reads it (a decimal
// fraction is allowed), turned into a scale.
std::optional<int> ParseDpiScale(std::string_view text)
{
    double dpi = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), dpi, std::chars_format::fixed);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(dpi) || dpi <= 0)
        return std::nullopt;
    return Clamped(std::llround(std::min(dpi / 96.0, 1000.0)));
}

}  // namespace

DisplayScaleChoice ChooseDisplayScale(const DisplayScaleSources& sources)
{
    DisplayScaleChoice choice;
    struct Source {
        const char* name;
        const std::optional<std::string_view>& value;
        std::optional<int> (*parse)(std::string_view);
        const char* expected;
    };
    const Source order[] = {
        {"CIPHERLET_SCALE", sources.cipherletScale, ParseWholeScale, "a whole number"},
        {"GDK_SCALE", sources.gdkScale, ParseWholeScale, "a whole number"},
        {"Xft.dpi", sources.xftDpi, ParseDpiScale, "a positive number"},
    };
    for (const Source& source : order) {
        if (!source.value)
            continue;
        const std::string_view text = Trimmed(*source.value);
        if (text.empty())
            continue;
        if (const auto scale = source.parse(text)) {
            choice.scale = *scale;
            return choice;
        }
        choice.notes.push_back(std::string("ignoring ") + source.name + " '" + std::string(*source.value) +
                               "': not " + source.expected);
    }
    return choice;
}

// A font as form descriptions and controls ask for it.
#pragma once

#include <string>
#include <tuple>

namespace gfx {

struct FontRequest {
    std::string name = "宋体";  // face name in UTF-8, e.g. "宋体" or "DejaVu Sans"
    // Negative: character height in pixels (-12 = 12-pixel characters).
    // Positive: cell height in pixels (ascent + descent). Zero: 12-pixel
    // characters.
    int height = -12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    friend bool operator==(const FontRequest&, const FontRequest&) = default;
    friend bool operator<(const FontRequest& a, const FontRequest& b)
    {
        return std::tie(a.name, a.height, a.bold, a.italic, a.underline, a.strikeOut) <
               std::tie(b.name, b.height, b.bold, b.italic, b.underline, b.strikeOut);
    }
};

}  // namespace gfx

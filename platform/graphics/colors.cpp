#include "platform/graphics/colors.h"

#include "platform/text/ascii.h"

#include <array>
#include <cctype>

namespace gfx {

namespace {

struct NamedColor {
    const char* name;
    TColor color;
};

constexpr std::array kNamedColors{
    NamedColor{"clBlack", clBlack},
    NamedColor{"clMaroon", clMaroon},
    NamedColor{"clGreen", clGreen},
    NamedColor{"clOlive", clOlive},
    NamedColor{"clNavy", clNavy},
    NamedColor{"clPurple", clPurple},
    NamedColor{"clTeal", clTeal},
    NamedColor{"clGray", clGray},
    NamedColor{"clSilver", clSilver},
    NamedColor{"clRed", clRed},
    NamedColor{"clLime", clLime},
    NamedColor{"clYellow", clYellow},
    NamedColor{"clBlue", clBlue},
    NamedColor{"clFuchsia", clFuchsia},
    NamedColor{"clAqua", clAqua},
    NamedColor{"clWhite", clWhite},
    NamedColor{"clNone", clNone},
    NamedColor{"clDefault", clDefault},
    NamedColor{"clScrollBar", clScrollBar},
    NamedColor{"clBackground", clBackground},
    NamedColor{"clActiveCaption", clActiveCaption},
    NamedColor{"clInactiveCaption", clInactiveCaption},
    NamedColor{"clMenu", clMenu},
    NamedColor{"clWindow", clWindow},
    NamedColor{"clWindowFrame", clWindowFrame},
    NamedColor{"clMenuText", clMenuText},
    NamedColor{"clWindowText", clWindowText},
    NamedColor{"clCaptionText", clCaptionText},
    NamedColor{"clActiveBorder", clActiveBorder},
    NamedColor{"clInactiveBorder", clInactiveBorder},
    NamedColor{"clAppWorkSpace", clAppWorkSpace},
    NamedColor{"clHighlight", clHighlight},
    NamedColor{"clHighlightText", clHighlightText},
    NamedColor{"clBtnFace", clBtnFace},
    NamedColor{"clBtnShadow", clBtnShadow},
    NamedColor{"clGrayText", clGrayText},
    NamedColor{"clBtnText", clBtnText},
    NamedColor{"clInactiveCaptionText", clInactiveCaptionText},
    NamedColor{"clBtnHighlight", clBtnHighlight},
    NamedColor{"cl3DDkShadow", cl3DDkShadow},
    NamedColor{"cl3DLight", cl3DLight},
    NamedColor{"clInfoText", clInfoText},
    NamedColor{"clInfoBk", clInfoBk},
    NamedColor{"clHotLight", clHotLight},
    NamedColor{"clGradientActiveCaption", clGradientActiveCaption},
    NamedColor{"clGradientInactiveCaption", clGradientInactiveCaption},
    NamedColor{"clMenuHighlight", clMenuHighlight},
    NamedColor{"clMenuBar", clMenuBar},
};

// The classic "Windows Standard" 3-D scheme, as 0xRRGGBB, by system index.
constexpr std::array<std::uint32_t, 31> kSystemPalette{
    0xD4D0C8,  // 0  scroll bar
    0x3A6EA5,  // 1  desktop background
    0x0A246A,  // 2  active caption
    0x808080,  // 3  inactive caption
    0xD4D0C8,  // 4  menu
    0xFFFFFF,  // 5  window
    0x000000,  // 6  window frame
    0x000000,  // 7  menu text
    0x000000,  // 8  window text
    0xFFFFFF,  // 9  caption text
    0xD4D0C8,  // 10 active border
    0xD4D0C8,  // 11 inactive border
    0x808080,  // 12 application workspace
    0x0A246A,  // 13 highlight
    0xFFFFFF,  // 14 highlight text
    0xD4D0C8,  // 15 button face
    0x808080,  // 16 button shadow
    0x808080,  // 17 grey text
    0x000000,  // 18 button text
    0xD4D0C8,  // 19 inactive caption text
    0xFFFFFF,  // 20 button highlight
    0x404040,  // 21 3-D dark shadow
    0xD4D0C8,  // 22 3-D light
    0x000000,  // 23 tooltip text
    0xFFFFE1,  // 24 tooltip background
    0xB5B5B5,  // 25 (unused index)
    0x000080,  // 26 hot-tracked item
    0xA6CAF0,  // 27 active caption gradient
    0xC0C0C0,  // 28 inactive caption gradient
    0x0A246A,  // 29 menu highlight
    0xD4D0C8,  // 30 menu bar
};


}  // namespace

std::uint32_t ColorToArgb(TColor color)
{
    if (color == clNone || color == clDefault)
        return 0;
    const auto bits = static_cast<std::uint32_t>(color);
    if (IsSystemColor(color)) {
        const std::uint32_t index = bits & 0x7FFFFFFFu;
        return 0xFF000000u | (index < kSystemPalette.size() ? kSystemPalette[index] : 0u);
    }
    // The high byte of a plain colour selects palette modes that a true-colour
    // framebuffer does not have; only the RGB bytes matter.
    const std::uint32_t r = bits & 0xFF, g = (bits >> 8) & 0xFF, b = (bits >> 16) & 0xFF;
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

std::optional<TColor> ColorFromName(std::string_view name)
{
    for (const NamedColor& entry : kNamedColors) {
        if (EqualsIgnoringAsciiCase(entry.name, name))
            return entry.color;
    }
    return std::nullopt;
}

const char* ColorName(TColor color)
{
    for (const NamedColor& entry : kNamedColors) {
        if (entry.color == color)
            return entry.name;
    }
    return nullptr;
}

}  // namespace gfx

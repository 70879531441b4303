// TFont: the face, size, colour and style a control draws its text with.
#pragma once

#include "platform/core/named_value.h"
#include "platform/graphics/colors.h"
#include "platform/text/ansi_string.h"

#include <cstdint>

using TFontCharset = std::uint8_t;
inline constexpr TFontCharset ANSI_CHARSET = 0;
inline constexpr TFontCharset DEFAULT_CHARSET = 1;
inline constexpr TFontCharset SYMBOL_CHARSET = 2;
inline constexpr TFontCharset GB2312_CHARSET = 134;
inline constexpr NamedValue<TFontCharset> kFontCharsetNames[] = {{"ANSI_CHARSET", ANSI_CHARSET},
                                                                 {"DEFAULT_CHARSET", DEFAULT_CHARSET},
                                                                 {"SYMBOL_CHARSET", SYMBOL_CHARSET},
                                                                 {"GB2312_CHARSET", GB2312_CHARSET}};

using TFontStyles = std::uint8_t;
inline constexpr TFontStyles fsBold = 1 << 0;
inline constexpr TFontStyles fsItalic = 1 << 1;
inline constexpr TFontStyles fsUnderline = 1 << 2;
inline constexpr TFontStyles fsStrikeOut = 1 << 3;
inline constexpr NamedValue<TFontStyles> kFontStyleNames[] = {
    {"fsBold", fsBold}, {"fsItalic", fsItalic}, {"fsUnderline", fsUnderline}, {"fsStrikeOut", fsStrikeOut}};

struct TFont {
    AnsiString Name = "\xCB\xCE\xCC\xE5";  // 宋体
    int Height = -12;  // negative: character height in pixels
    TFontCharset Charset = DEFAULT_CHARSET;
    TColor Color = clWindowText;
    TFontStyles Style = 0;

    friend bool operator==(const TFont&, const TFont&) = default;
};

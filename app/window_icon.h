// The application icon: 256-colour bitmaps of 32 x 32 and 16 x 16 pixels
// whose palette entry 0 is the transparent colour, embedded at build time.
#pragma once

#include "platform/graphics/bitmap.h"

#include <cstdint>
#include <span>

class ResourceBundle;

namespace app {

// "MAINICON-32" and "MAINICON-16", the BMP files as stored.
const ResourceBundle& IconResources();

// Decodes a BMP file with a palette into ARGB pixels, palette entry 0
// becoming fully transparent. Throws Exception if the bytes are not a BMP.
Bitmap DecodeIconBitmap(std::span<const std::uint8_t> bmp);

// The picture the windows show as their icon: the 32 x 32 one.
Bitmap WindowIcon();

}  // namespace app

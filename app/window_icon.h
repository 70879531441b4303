// The application icon: 256-colour bitmaps of 32 x 32 and 16 x 16 pixels
// whose palette entry 0 is the transparent colour, embedded at build time.
#pragma once

#include "platform/graphics/bitmap.h"

#include <vector>

class ResourceBundle;

namespace app {

// "MAINICON-32" and "MAINICON-16", the BMP files as stored.
const ResourceBundle& IconResources();

// The pictures the windows show as their icon: the 32 x 32 one, palette
// entry 0 fully transparent. Throws Exception if it cannot be decoded.
std::vector<gfx::Bitmap> WindowIcon();

}  // namespace app

#include "app/window_icon.h"

#include "platform/graphics/bmp_image.h"
#include "platform/resources/resource_bundle.h"

namespace app {

std::vector<gfx::Bitmap> WindowIcon()
{
    std::vector<gfx::Bitmap> images;
    images.push_back(gfx::DecodeBmp(IconResources().Require("MAINICON-32"), gfx::BmpTransparency::PaletteEntryZero));
    return images;
}

}  // namespace app

#include "app/window_icon.h"

#include "platform/resources/resource_bundle.h"
#include "platform/text/exception.h"

#include <SDL.h>

#include <cstring>
#include <memory>

namespace app {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

Bitmap DecodeIconBitmap(std::span<const std::uint8_t> bmp)
{
    SDL_RWops* stream = SDL_RWFromConstMem(bmp.data(), static_cast<int>(bmp.size()));
    SurfacePtr loaded(stream ? SDL_LoadBMP_RW(stream, 1) : nullptr);
    if (!loaded)
        throw Exception(std::string("cannot read the icon: ") + SDL_GetError());
    // Palette entry 0 marks the transparent pixels; the conversion to a
    // format with alpha turns the colour key into alpha 0.
    if (loaded->format->palette)
        SDL_SetColorKey(loaded.get(), SDL_TRUE, 0);
    SurfacePtr argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb)
        throw Exception(std::string("cannot convert the icon: ") + SDL_GetError());

    Bitmap icon(argb->w, argb->h);
    const auto* rows = static_cast<const std::uint8_t*>(argb->pixels);
    for (int y = 0; y < icon.height; ++y)
        std::memcpy(&icon.At(0, y), rows + static_cast<std::size_t>(y) * argb->pitch,
                    static_cast<std::size_t>(icon.width) * sizeof(std::uint32_t));
    return icon;
}

Bitmap WindowIcon()
{
    return DecodeIconBitmap(IconResources().Require("MAINICON-32"));
}

}  // namespace app

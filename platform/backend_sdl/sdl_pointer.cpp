#include "platform/backend_sdl/sdl_pointer.h"

#include "platform/backend_sdl/native_services.h"

TPoint PointerPosition(SDL_Window* anyWindow)
{
    if (anyWindow)
        if (const auto p = NativePointerPosition(anyWindow))
            return *p;
    int x = 0;
    int y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    return {x, y};
}

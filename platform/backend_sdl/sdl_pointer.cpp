#include "platform/backend_sdl/sdl_pointer.h"

#include "platform/backend_sdl/x11/x11_pointer.h"

TPoint PointerPosition(SDL_Window* anyWindow)
{
    if (anyWindow)
        if (const auto p = X11PointerPosition(anyWindow))
            return *p;
    int x = 0;
    int y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    return {x, y};
}

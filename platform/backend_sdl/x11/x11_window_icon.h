// The window's icon in every size given, for X11: SDL puts one picture in
// _NET_WM_ICON, while task bars and window switchers pick the size that
// suits them from all those the property holds.
#pragma once

#include "platform/graphics/bitmap.h"

#include <SDL.h>

#include <vector>

// Sets `window`'s _NET_WM_ICON to `images` (0xAARRGGBB pixels); false when
// the window is not an X11 one or no image has pixels.
bool SetX11WindowIcons(SDL_Window* window, const std::vector<gfx::Bitmap>& images);

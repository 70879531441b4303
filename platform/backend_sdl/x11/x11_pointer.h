// The pointer's position asked of the X server itself. SDL on X11 updates
// its global pointer position only on XInput2 raw motion, which synthetic
// input (XTEST, as remote-control tools and tests use) does not produce, so
// its answer can stay stale while the pointer moves.
#pragma once

#include "platform/core/types.h"

#include <SDL.h>

#include <optional>

// Screen coordinates of the pointer on the display of `window`; nullopt when
// the window is not an X11 one.
std::optional<TPoint> X11PointerPosition(SDL_Window* window);

// Where the pointer is on the screen, for the backend and its windows.
#pragma once

#include "platform/core/types.h"

#include <SDL.h>

// Screen coordinates of the pointer: asked of the X server through
// `anyWindow` when it is an X11 window (see x11_pointer.h), else SDL's
// global pointer position.
TPoint PointerPosition(SDL_Window* anyWindow);

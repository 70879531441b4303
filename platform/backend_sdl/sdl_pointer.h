// Where the pointer is on the screen, for the backend and its windows.
#pragma once

#include "platform/core/types.h"

#include <SDL.h>

// Screen coordinates of the pointer: asked of the system through
// `anyWindow` where SDL's answer can be stale (NativePointerPosition),
// else SDL's global pointer position.
TPoint PointerPosition(SDL_Window* anyWindow);

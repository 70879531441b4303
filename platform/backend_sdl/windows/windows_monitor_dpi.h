// The resolution Windows gives a monitor (96 at 100 %, 192 at 200 %), for
// the scale (platform/backend_sdl/display_scale.h). The program is aware
// of each monitor's resolution (app/windows/cipherlet.manifest), so this is
// the monitor's own setting, not a virtualised 96.
#pragma once

#include <SDL.h>

// The effective resolution of the monitor that holds most of `window`, or
// of the primary monitor when `window` is null; 0 when Windows cannot tell.
unsigned WindowsMonitorDpi(SDL_Window* window);

// The window's icon on Windows: the executable's own icon resource
// (MAINICON, app/windows/cipherlet.rc.in) at the sizes Windows asks for at
// the window's resolution, for the title bar (small), the task bar and
// Alt+Tab (big). Windows draws it from the picture of the nearest size the
// resource holds (16 to 256 pixels), so every size comes out sharp.
#pragma once

#include <SDL.h>

// Sets `window`'s big and small icons; false when the window is not a
// Windows one or the executable has no icon resource.
bool SetWindowsWindowIcons(SDL_Window* window);

#include "platform/backend_sdl/x11/x11_selection_window.h"

::Window CreateSelectionWindow(Display* display)
{
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    return XCreateWindow(display, DefaultRootWindow(display), -1, -1, 1, 1, 0, 0, InputOnly, CopyFromParent,
                         CWEventMask, &attributes);
}

// An unmapped window of the clipboard's own: it owns the selection, or
// receives an answer and its chunks (PropertyNotify on its properties).
#pragma once

#include <X11/Xlib.h>

::Window CreateSelectionWindow(Display* display);

// The end of the program when its display connection is gone: nothing can
// be shown and no input can come, so it stops at once with status 1 and a
// line on standard error, as Xlib's default handler ends it on X11.
#pragma once

#include <string>

// `display` names the display ("Wayland display wayland-0"), `reason` why
// it was lost (the system's error text).
[[noreturn]] void EndForLostDisplay(const std::string& display, const std::string& reason);

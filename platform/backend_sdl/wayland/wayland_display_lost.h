// The end of the program when its Wayland connection is gone: nothing can
// be shown and no input can come, so it stops at once with status 1 and a
// line on standard error, as Xlib's default handler ends it on X11.
#pragma once

#include <string>

// `reason`: why the connection was lost (the system's error text).
[[noreturn]] void EndForLostWaylandDisplay(const std::string& reason);

// Reading the X resources that desktops publish for their programs (the
// RESOURCE_MANAGER property that xrdb loads, e.g. "Xft.dpi: 192").
#pragma once

#include <optional>
#include <string>

struct _XDisplay;  // Xlib's Display

// The value of resource `name` (class `className`), as Xlib's resource
// matching finds it, from the resources of `display`'s screen; nullopt when
// there is no such resource.
std::optional<std::string> X11ResourceValue(_XDisplay* display, const char* name, const char* className);

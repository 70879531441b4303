// Reading the X resources that desktops publish for their programs (the
// RESOURCE_MANAGER property that xrdb loads, e.g. "Xft.dpi: 192").
#pragma once

#include <optional>
#include <string>

// The value of resource `name` (class `className`), as Xlib's resource
// matching finds it, from the X display that DISPLAY names; nullopt when
// there is no such display or no such resource.
std::optional<std::string> X11ResourceValue(const char* name, const char* className);

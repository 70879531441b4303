// The SDL backend as programs get it: a Backend, with nothing of SDL in
// sight. SDL's and Xlib's headers are private to this library, so a program
// or form that reached for them would not build; the backend's own headers
// (sdl_*.h) are for its code and its tests only.
#pragma once

#include "platform/backend/backend.h"

#include <memory>
#include <string>

// Starts SDL's video subsystem on the display the environment names and
// returns the backend that shows forms in real windows; throws Exception
// when there is no display to open or no window can be drawn on it.
// `applicationId` names the windows' application to the desktop: the X11
// window class and the Wayland app ID, which docks and task bars match with
// the desktop entry of the same name (its file name without ".desktop").
// Empty leaves SDL's choice (the executable's name).
std::unique_ptr<Backend> CreateSdlBackend(const std::string& applicationId = {});

// The SDL backend as programs get it: a Backend, with nothing of SDL in
// sight. SDL's and Xlib's headers are private to this library, so a program
// or form that reached for them would not build; the backend's own headers
// (sdl_*.h) are for its code and its tests only.
#pragma once

#include "platform/backend/backend.h"

#include <memory>

// Starts SDL's video subsystem on the display the environment names and
// returns the backend that shows forms in real windows; throws Exception
// when there is no display to open.
std::unique_ptr<Backend> CreateSdlBackend();

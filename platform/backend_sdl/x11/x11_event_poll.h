// Waiting for one X event with a deadline: poll() on the connection's
// socket, never a busy loop.
#pragma once

#include <X11/Xlib.h>

#include <chrono>

// Takes the connection's next event, waiting at most until the deadline.
// False when none came in time.
bool X11NextEventBefore(Display* display, XEvent& event, std::chrono::steady_clock::time_point deadline);

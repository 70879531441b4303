// What the system says about SDL's video drivers: which are worth trying,
// and what the one SDL chose means for the backend. Filled per system
// (linux/native_services.cpp, windows/native_services.cpp), so that the
// shared code names no driver of a system's own.
#pragma once

#include <optional>
#include <string>

// The video drivers SDL is to try, in its order and as its SDL_VIDEODRIVER
// hint lists them, where the system can tell that some cannot work (on
// Linux: Wayland where libwayland could not reach a compositor, whose try
// prints a line of libwayland's own); nullopt for SDL's own choice.
std::optional<std::string> NativeVideoDrivers();

// Whether the chosen driver's windows have surfaces of their own (X11's
// shared memory images, Windows' GDI bitmaps). Others (Wayland) draw the
// surface through a GL texture, which must be tried before a window relies
// on it.
bool VideoDriverHasOwnSurfaces();

// False where the system places windows and ignores the program's
// positions (Wayland).
bool VideoDriverPlacesWindows();

// Hints the system's SDL driver wants before its video subsystem starts
// (on Windows: the input method draws its own candidate list).
void SetNativeVideoHints();

// The message when SDL's video subsystem cannot start, `reason` being
// SDL's (empty for none): on Linux naming the displays the environment
// points at.
std::string CannotOpenDisplay(const std::string& reason);

// The show command (SW_* value) the process was started with: on Windows
// the one its starter gave (STARTUPINFO), elsewhere SW_SHOWNORMAL (1).
int NativeShowCommand();

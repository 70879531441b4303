// For the test programs that play a selection owner: their display, with a
// window of their own that owns CLIPBOARD, and the "OWNER" line the tests
// wait for. A program that cannot open the display or get the selection
// says so, under its name, and ends with status 1.
#pragma once

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

// onError, if given, handles the X errors of the connection from the start.
inline Display* OpenDisplayOwningClipboard(const char* program, XErrorHandler onError = nullptr)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "%s: cannot open the display\n", program);
        std::exit(1);
    }
    if (onError)
        XSetErrorHandler(onError);
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    if (XGetSelectionOwner(display, clipboard) != window) {
        std::fprintf(stderr, "%s: did not get the selection\n", program);
        std::exit(1);
    }
    std::printf("OWNER\n");
    std::fflush(stdout);
    return display;
}

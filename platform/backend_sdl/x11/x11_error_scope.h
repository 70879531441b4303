// Errors on the clipboard's X connection are expected: a requestor's window
// can vanish in the middle of a transfer. They must not reach the process's
// X error handler, which ends the program (Xlib's default, or SDL's, which
// calls it). While a scope lives every X error is ignored; on leaving, it
// waits for the outcome of the requests still unanswered, so their errors
// arrive inside it. A scope that sent nothing costs no round trip.
//
// Single-threaded use only: the handler is process-wide, and the program's
// other X connection (SDL's) is not read while a scope lives.
#pragma once

#include <X11/Xlib.h>

class X11ErrorScope {
public:
    explicit X11ErrorScope(Display* display) : display_(display), previous_(XSetErrorHandler(&Ignore)) {}
    ~X11ErrorScope()
    {
        Settle();
        XSetErrorHandler(previous_);
    }
    // Waits for the outcome of the requests sent so far, if any is unknown.
    // The wait may take events into Xlib's queue.
    void Settle()
    {
        if (XNextRequest(display_) - 1 > LastKnownRequestProcessed(display_))
            XSync(display_, False);
    }
    X11ErrorScope(const X11ErrorScope&) = delete;
    X11ErrorScope& operator=(const X11ErrorScope&) = delete;

private:
    static int Ignore(Display*, XErrorEvent*) { return 0; }

    Display* display_;  // observed
    XErrorHandler previous_;
};

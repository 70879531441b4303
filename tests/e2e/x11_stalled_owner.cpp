// x11_stalled_owner: takes the CLIPBOARD selection and never answers a
// request, as a hung program would; prints "OWNER" once it owns it, then
// "ASKED <target>" for each request it leaves unanswered, until it is
// killed.
#include <X11/Xlib.h>

#include <cstdio>

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x11_stalled_owner: cannot open the display\n");
        return 1;
    }
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    if (XGetSelectionOwner(display, clipboard) != window) {
        std::fprintf(stderr, "x11_stalled_owner: did not get the selection\n");
        return 1;
    }
    std::printf("OWNER\n");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != SelectionRequest)
            continue;
        char* name = XGetAtomName(display, event.xselectionrequest.target);
        std::printf("ASKED %s\n", name ? name : "?");
        std::fflush(stdout);
        if (name)
            XFree(name);
    }
}

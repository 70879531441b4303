// x11_stalled_owner: takes the CLIPBOARD selection and never answers a
// request, as a hung program would; prints "OWNER" once it owns it and then
// sleeps until it is killed.
#include <X11/Xlib.h>

#include <cstdio>
#include <unistd.h>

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
    for (;;)
        pause();
}

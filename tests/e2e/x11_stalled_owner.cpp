// x11_stalled_owner: takes the CLIPBOARD selection and never answers a
// request, as a hung program would; prints "OWNER" once it owns it, then
// "ASKED <target>" for each request it leaves unanswered, until it is
// killed.
#include "x11_owning_peer.h"

#include <X11/Xlib.h>

#include <cstdio>

int main()
{
    Display* display = OpenDisplayOwningClipboard("x11_stalled_owner");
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

// x11_stalled_requestor COUNT: asks the CLIPBOARD's owner for STRING COUNT
// times, into as many properties, and reads none of the answers; then asks
// once more, takes the first chunk of that incremental transfer and stops.
// Prints "ANSWERED <n>" once the COUNT answers came, then "DROPPED" when
// the owner deletes the chunk it left waiting (it gave the transfer up),
// and ends; status 1 when that does not happen within 60 s.
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

bool Next(Display* display, XEvent& event, Clock::time_point deadline)
{
    while (XPending(display) == 0) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left));
    }
    XNextEvent(display, &event);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const int count = argc == 2 ? std::atoi(argv[1]) : -1;
    if (count < 0) {
        std::fprintf(stderr, "usage: x11_stalled_requestor COUNT\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x11_stalled_requestor: cannot open the display\n");
        return 1;
    }
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, window, PropertyChangeMask);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom string = XInternAtom(display, "STRING", False);
    const Atom incr = XInternAtom(display, "INCR", False);
    const auto end = Clock::now() + std::chrono::seconds(60);

    for (int i = 0; i < count; ++i) {
        const std::string name = "STALLED_" + std::to_string(i);
        XConvertSelection(display, clipboard, string, XInternAtom(display, name.c_str(), False), window, CurrentTime);
    }
    XEvent event;
    int answered = 0;
    while (answered < count && Next(display, event, end))
        if (event.type == SelectionNotify && event.xselection.property != None)
            ++answered;
    std::printf("ANSWERED %d\n", answered);
    std::fflush(stdout);

    // The last request: its INCR answer is taken (which asks for the first
    // chunk), then the first chunk, then nothing more.
    const Atom last = XInternAtom(display, "STALLED_LAST", False);
    XConvertSelection(display, clipboard, string, last, window, CurrentTime);
    int taken = 0;  // the INCR property, then the first chunk
    bool waiting = false;
    while (Next(display, event, end)) {
        if (event.type == SelectionNotify && event.xselection.property == last) {
            Atom type = None;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            XGetWindowProperty(display, window, last, 0, 1, True, AnyPropertyType, &type, &format, &items, &after,
                               &data);
            XFree(data);
            if (type != incr) {
                std::fprintf(stderr, "x11_stalled_requestor: the answer is not incremental\n");
                return 1;
            }
            taken = 1;
        } else if (event.type == PropertyNotify && event.xproperty.atom == last) {
            if (event.xproperty.state == PropertyNewValue && taken == 1) {
                XDeleteProperty(display, window, last);  // the first chunk: taken
                taken = 2;
            } else if (event.xproperty.state == PropertyNewValue && taken == 2) {
                waiting = true;  // the second chunk, left where it is
            } else if (event.xproperty.state == PropertyDelete && waiting) {
                std::printf("DROPPED\n");
                std::fflush(stdout);
                return 0;
            }
        }
    }
    std::fprintf(stderr, "x11_stalled_requestor: the stalled transfer was not dropped\n");
    return 1;
}

// x11_incr_owner trickle|flood|slow TEXT: takes the CLIPBOARD selection and
// answers a request for text with an incremental (INCR) transfer:
//   trickle  one byte per chunk, each 0.9 s after the last was taken, without end
//   flood    1 MiB per chunk, each as soon as the last was taken, without end
//   slow     TEXT, one byte per chunk, each 0.2 s after the last was taken,
//            then the empty chunk that ends the transfer
// Prints "OWNER" once it owns the selection; "GONE <chunks>" when the
// requestor's window goes away (it gave the transfer up) and ends; or
// "DONE <chunks>" when the slow transfer is complete, and ends when the
// requestor's window goes. Ends with status 1 if no request comes within
// 60 s.
#include "x11_owning_peer.h"
#include "x11_selection_reply.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <string>
#include <thread>

namespace {

int IgnoreErrors(Display*, XErrorEvent*)
{
    return 0;  // a chunk written into a window that has just gone
}

} // namespace

int main(int argc, char** argv)
{
    const bool flood = argc == 2 && std::strcmp(argv[1], "flood") == 0;
    const bool slow = argc == 3 && std::strcmp(argv[1], "slow") == 0;
    if (!flood && !slow && !(argc == 2 && std::strcmp(argv[1], "trickle") == 0)) {
        std::fprintf(stderr, "usage: x11_incr_owner trickle|flood|slow TEXT\n");
        return 2;
    }
    const std::string text = slow ? argv[2] : "";
    Display* display = OpenDisplayOwningClipboard("x11_incr_owner", IgnoreErrors);
    const Atom targets = XInternAtom(display, "TARGETS", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom incr = XInternAtom(display, "INCR", False);

    const std::string chunk = flood ? std::string(std::size_t{1} << 20, 'f') : std::string("t");
    const auto pause = flood  ? std::chrono::milliseconds(0)
                       : slow ? std::chrono::milliseconds(200)
                              : std::chrono::milliseconds(900);
    Window requestor = None;
    Atom property = None;
    long chunks = 0;
    bool done = false;  // the slow text is all sent
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        if (XPending(display) == 0) {
            if (requestor == None && std::chrono::steady_clock::now() > giveUp) {
                std::fprintf(stderr, "x11_incr_owner: nobody asked\n");
                return 1;
            }
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            poll(&fd, 1, 100);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionRequest) {
            const XSelectionRequestEvent& request = event.xselectionrequest;
            XEvent reply = SelectionReplyTo(request);
            if (request.target == targets) {
                WriteTargets(display, request, {targets, utf8});
            } else if (request.target == utf8 && requestor == None) {
                requestor = request.requestor;
                property = request.property;
                XSelectInput(display, requestor, PropertyChangeMask | StructureNotifyMask);
                const long claimed = slow ? static_cast<long>(text.size()) : 1L << 30;  // endless: more than any reader takes
                XChangeProperty(display, requestor, property, incr, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(&claimed), 1);
            } else {
                reply.xselection.property = None;
            }
            XSendEvent(display, request.requestor, False, NoEventMask, &reply);
            XFlush(display);
        } else if (event.type == PropertyNotify && !done && event.xproperty.window == requestor &&
                   event.xproperty.atom == property && event.xproperty.state == PropertyDelete) {
            std::this_thread::sleep_for(pause);
            // The slow text's bytes one by one, then the empty chunk.
            const std::string next = !slow ? chunk : chunks < static_cast<long>(text.size()) ? text.substr(chunks, 1) : "";
            XChangeProperty(display, requestor, property, utf8, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(next.data()), static_cast<int>(next.size()));
            XFlush(display);
            ++chunks;
            if (slow && next.empty()) {
                // Ends once the requestor is done with its window: an owner
                // that leaves at once may take its last chunk with it.
                std::printf("DONE %ld\n", chunks);
                std::fflush(stdout);
                done = true;
            }
        } else if (event.type == DestroyNotify && event.xdestroywindow.window == requestor) {
            if (done)
                return 0;
            std::printf("GONE %ld\n", chunks);
            std::fflush(stdout);
            return 0;
        }
    }
}

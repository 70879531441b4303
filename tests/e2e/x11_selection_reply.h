// For the test programs that play a selection owner: the SelectionNotify
// that answers a request, naming the requested property (set to None to
// refuse), and a list of offered targets written as a TARGETS answer.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <initializer_list>
#include <vector>

inline XEvent SelectionReplyTo(const XSelectionRequestEvent& request)
{
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    reply.xselection.property = request.property;
    return reply;
}

inline void WriteTargets(Display* display, const XSelectionRequestEvent& request, std::initializer_list<Atom> offered)
{
    const std::vector<Atom> list(offered);
    XChangeProperty(display, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(list.data()), static_cast<int>(list.size()));
}

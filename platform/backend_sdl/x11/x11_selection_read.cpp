#include "platform/backend_sdl/x11/x11_selection_read.h"

#include "platform/backend_sdl/x11/x11_event_poll.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

struct XFreeDeleter {
    void operator()(unsigned char* data) const { XFree(data); }
};

// The whole property, in 32-bit units, as GetProperty counts.
constexpr long kWholeProperty = 0x1FFFFFFF;

// Reads the property and deletes it; nullopt when it does not exist.
std::optional<X11SelectionData> TakeProperty(Display* display, ::Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* raw = nullptr;
    if (XGetWindowProperty(display, window, property, 0, kWholeProperty, True, AnyPropertyType, &type, &format,
                           &count, &after, &raw) != Success)
        return std::nullopt;
    const std::unique_ptr<unsigned char, XFreeDeleter> hold(raw);
    if (type == None)
        return std::nullopt;
    X11SelectionData data;
    data.type = type;
    data.format = format;
    if (format == 8) {
        data.bytes.assign(reinterpret_cast<const char*>(raw), count);
    } else if (format == 32) {
        // Xlib hands 32-bit items as longs.
        const auto* items = reinterpret_cast<const unsigned long*>(raw);
        data.items.assign(items, items + count);
    } else if (count > 0) {
        // 16-bit items carry no text; kept as bytes so a chunk of them is
        // not taken for the end of a transfer.
        data.bytes.assign(reinterpret_cast<const char*>(raw), count * sizeof(short));
    }
    return data;
}

bool IsOurs(const XEvent& event, ::Window window, Atom property)
{
    return event.type == PropertyNotify && event.xproperty.window == window && event.xproperty.atom == property;
}

// The chunks of an incremental transfer, after its INCR property was read
// (and so deleted, which asks the owner for the first chunk). A zero-length
// chunk ends it.
X11SelectionReply ReadIncrementally(Display* display, ::Window window, const X11SelectionAtoms& atoms,
                                    std::size_t sizeHint, std::chrono::milliseconds patience,
                                    const std::function<void(const XEvent&)>& otherEvent)
{
    X11SelectionReply reply;
    reply.data.bytes.reserve(std::min(sizeHint, kX11SelectionMaxBytes));
    auto deadline = Clock::now() + patience;
    XEvent event;
    while (X11NextEventBefore(display, event, deadline)) {
        if (!IsOurs(event, window, atoms.transfer)) {
            otherEvent(event);
            continue;
        }
        if (event.xproperty.state != PropertyNewValue)
            continue;
        // Gone when an earlier read took two chunks the owner appended.
        std::optional<X11SelectionData> chunk = TakeProperty(display, window, atoms.transfer);
        if (!chunk)
            continue;
        deadline = Clock::now() + patience;
        if (chunk->bytes.empty() && chunk->items.empty()) {
            reply.result = X11SelectionReply::Result::Received;
            return reply;
        }
        X11SelectionData& data = reply.data;
        data.type = chunk->type;
        data.format = chunk->format;
        data.bytes += chunk->bytes;
        data.items.insert(data.items.end(), chunk->items.begin(), chunk->items.end());
        if (data.bytes.size() + data.items.size() * sizeof(long) > kX11SelectionMaxBytes)
            break;
    }
    reply.result = X11SelectionReply::Result::Abandoned;
    reply.data = {};
    return reply;
}

} // namespace

X11SelectionReply X11ReadSelection(Display* display, ::Window window, const X11SelectionAtoms& atoms, Atom target,
                                   std::chrono::milliseconds patience,
                                   const std::function<void(const XEvent&)>& otherEvent)
{
    XDeleteProperty(display, window, atoms.transfer);
    XConvertSelection(display, atoms.clipboard, target, atoms.transfer, window, CurrentTime);

    X11SelectionReply reply;
    reply.result = X11SelectionReply::Result::Abandoned;
    const auto deadline = Clock::now() + patience;
    XEvent event;
    for (;;) {
        if (!X11NextEventBefore(display, event, deadline))
            return reply;
        if (event.type == SelectionNotify && event.xselection.requestor == window &&
            event.xselection.selection == atoms.clipboard && event.xselection.target == target)
            break;
        // The owner may write the property before it says so.
        if (!IsOurs(event, window, atoms.transfer))
            otherEvent(event);
    }
    std::optional<X11SelectionData> answer;
    if (event.xselection.property != None)
        answer = TakeProperty(display, window, atoms.transfer);
    if (!answer) {
        reply.result = X11SelectionReply::Result::Refused;
        return reply;
    }
    if (answer->type != atoms.incr) {
        reply.result = X11SelectionReply::Result::Received;
        reply.data = std::move(*answer);
        return reply;
    }
    // INCR's value is a lower bound of the size.
    const std::size_t sizeHint = answer->items.empty() ? 0 : answer->items.front();
    return ReadIncrementally(display, window, atoms, sizeHint, patience, otherEvent);
}

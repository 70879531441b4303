#include "platform/backend_sdl/x11/x11_selection_read.h"

#include "platform/backend_sdl/x11/x11_selection_window.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace {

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

std::size_t SizeOf(const X11SelectionData& data)
{
    return data.bytes.size() + data.items.size() * sizeof(long);
}

} // namespace

X11SelectionRead::X11SelectionRead(Display* display, const X11SelectionAtoms& atoms, Atom target,
                                   X11ReadLimits limits)
    : display_(display), atoms_(atoms), target_(target), limits_(limits), window_(CreateSelectionWindow(display))
{
    XConvertSelection(display_, atoms_.clipboard, target_, atoms_.transfer, window_, CurrentTime);
    XFlush(display_);
}

X11SelectionRead::~X11SelectionRead()
{
    XDestroyWindow(display_, window_);
    XFlush(display_);
}

bool X11SelectionRead::Handle(const XEvent& event)
{
    if (event.type == SelectionNotify && event.xselection.requestor == window_) {
        // An answer to this window's one request.
        if (!Done() && !incremental_)
            TakeAnswer(event.xselection);
        return true;
    }
    if (event.type != PropertyNotify || event.xproperty.window != window_)
        return false;
    // The owner may write the property before it says so; only the chunks
    // of a transfer under way are taken as they come.
    if (!Done() && incremental_ && event.xproperty.atom == atoms_.transfer &&
        event.xproperty.state == PropertyNewValue)
        TakeChunk();
    return true;
}

void X11SelectionRead::CheckDeadline(std::chrono::steady_clock::time_point now)
{
    if (!Done() && now >= limits_.deadline)
        Abandon();
}

void X11SelectionRead::TakeAnswer(const XSelectionEvent& answer)
{
    std::optional<X11SelectionData> data;
    if (answer.property != None)
        data = TakeProperty(display_, window_, atoms_.transfer);
    if (!data) {
        reply_.result = X11SelectionReply::Result::Refused;
        return;
    }
    if (data->type != atoms_.incr) {
        if (SizeOf(*data) > limits_.maxBytes)
            return Abandon();
        reply_.data = std::move(*data);
        reply_.result = X11SelectionReply::Result::Received;
        return;
    }
    // Reading the INCR property deleted it, which asks for the first chunk.
    // Its value is a lower bound of the size: room for that, within the cap.
    incremental_ = true;
    const std::size_t sizeHint = data->items.empty() ? 0 : data->items.front();
    reply_.data.bytes.reserve(std::min(sizeHint, limits_.maxBytes));
}

void X11SelectionRead::TakeChunk()
{
    // Gone when an earlier read took two chunks the owner appended.
    std::optional<X11SelectionData> chunk = TakeProperty(display_, window_, atoms_.transfer);
    if (!chunk)
        return;
    if (chunk->bytes.empty() && chunk->items.empty()) {
        reply_.result = X11SelectionReply::Result::Received;
        return;
    }
    X11SelectionData& data = reply_.data;
    if (SizeOf(data) + SizeOf(*chunk) > limits_.maxBytes)
        return Abandon();
    data.type = chunk->type;
    data.format = chunk->format;
    data.bytes += chunk->bytes;
    data.items.insert(data.items.end(), chunk->items.begin(), chunk->items.end());
}

void X11SelectionRead::Abandon()
{
    reply_.result = X11SelectionReply::Result::Abandoned;
    // The memory goes at once, not when the read is destroyed.
    reply_.data = {};
}

#include "platform/backend_sdl/x11/x11_selection_owner.h"

#include "platform/backend_sdl/x11/x11_string_target.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <cstdint>

namespace {

using Clock = std::chrono::steady_clock;

// How long a reader may pause between chunks before its transfer is
// given up: far more than any reader that is still reading needs.
constexpr auto kStalledReader = std::chrono::seconds(10);

// Server times are 32-bit and wrap around.
bool NotBefore(Time time, Time since)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(time - since)) >= 0;
}

const unsigned char* Bytes(const void* data)
{
    return static_cast<const unsigned char*>(data);
}

} // namespace

X11SelectionOwner::X11SelectionOwner(Display* display, const X11SelectionAtoms& atoms, std::size_t chunkBytes)
    : display_(display), atoms_(atoms), chunkBytes_(chunkBytes)
{
}

void X11SelectionOwner::Own(::Window window, Time since, std::shared_ptr<const std::string> utf8)
{
    window_ = window;
    since_ = since;
    text_ = std::move(utf8);
    latin1_.reset();
}

std::shared_ptr<const std::string> X11SelectionOwner::Latin1()
{
    if (!latin1_)
        latin1_ = std::make_shared<const std::string>(Latin1FromUtf8(*text_));
    return latin1_;
}

void X11SelectionOwner::Handle(const XEvent& event)
{
    switch (event.type) {
    case SelectionRequest:
        Serve(event.xselectionrequest);
        return;
    case SelectionClear:
        if (event.xselectionclear.window == window_ && event.xselectionclear.selection == atoms_.clipboard) {
            text_.reset();
            latin1_.reset();
        }
        return;
    case PropertyNotify:
        if (event.xproperty.state == PropertyDelete)
            SendNextChunk(event.xproperty.window, event.xproperty.atom);
        return;
    case DestroyNotify: {
        const ::Window gone = event.xdestroywindow.window;
        std::erase_if(transfers_, [gone](const Transfer& t) { return t.requestor == gone; });
        return;
    }
    default:
        return;
    }
}

void X11SelectionOwner::Serve(const XSelectionRequestEvent& request)
{
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = request.display;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    reply.xselection.property = None;
    // Requestors older than ICCCM 2 name no property: the target is used.
    const Atom property = request.property != None ? request.property : request.target;
    const bool ours = Owns() && request.owner == window_ && request.selection == atoms_.clipboard &&
                      (request.time == CurrentTime || NotBefore(request.time, since_));
    if (ours && Answer(request.requestor, property, request.target))
        reply.xselection.property = property;
    XSendEvent(display_, request.requestor, False, NoEventMask, &reply);
}

bool X11SelectionOwner::Answer(::Window requestor, Atom property, Atom target)
{
    if (target == atoms_.targets) {
        const Atom offered[] = {atoms_.targets, atoms_.timestamp, atoms_.utf8String, atoms_.textPlainUtf8,
                                atoms_.text,    atoms_.string};
        XChangeProperty(display_, requestor, property, XA_ATOM, 32, PropModeReplace, Bytes(offered),
                        static_cast<int>(std::size(offered)));
        return true;
    }
    if (target == atoms_.timestamp) {
        const long since = static_cast<long>(since_);
        XChangeProperty(display_, requestor, property, XA_INTEGER, 32, PropModeReplace, Bytes(&since), 1);
        return true;
    }
    if (target == atoms_.utf8String || target == atoms_.textPlainUtf8 || target == atoms_.text) {
        Send(requestor, property, target == atoms_.text ? atoms_.utf8String : target, text_);
        return true;
    }
    if (target == atoms_.string) {
        Send(requestor, property, atoms_.string, Latin1());
        return true;
    }
    return false;
}

void X11SelectionOwner::Send(::Window requestor, Atom property, Atom type, std::shared_ptr<const std::string> data)
{
    if (data->size() <= chunkBytes_) {
        XChangeProperty(display_, requestor, property, type, 8, PropModeReplace, Bytes(data->data()),
                        static_cast<int>(data->size()));
        return;
    }
    // Chunks follow the requestor's deletions, so its window's property
    // changes (and its end) must be seen before it can act.
    Forget(requestor, property);
    XSelectInput(display_, requestor, PropertyChangeMask | StructureNotifyMask);
    const long size = static_cast<long>(data->size());
    XChangeProperty(display_, requestor, property, atoms_.incr, 32, PropModeReplace, Bytes(&size), 1);
    transfers_.push_back({requestor, property, type, std::move(data), 0, Clock::now()});
}

void X11SelectionOwner::SendNextChunk(::Window requestor, Atom property)
{
    const auto it = std::find_if(transfers_.begin(), transfers_.end(), [&](const Transfer& t) {
        return t.requestor == requestor && t.property == property;
    });
    if (it == transfers_.end())
        return;
    // A zero-length chunk tells the requestor the data is complete.
    const std::size_t count = std::min(chunkBytes_, it->data->size() - it->sent);
    XChangeProperty(display_, requestor, property, it->type, 8, PropModeReplace, Bytes(it->data->data() + it->sent),
                    static_cast<int>(count));
    it->sent += count;
    it->lastRequest = Clock::now();
    if (count == 0)
        Forget(requestor, property);
}

void X11SelectionOwner::Forget(::Window requestor, Atom property)
{
    std::erase_if(transfers_,
                  [&](const Transfer& t) { return t.requestor == requestor && t.property == property; });
    const bool watched = std::any_of(transfers_.begin(), transfers_.end(),
                                     [&](const Transfer& t) { return t.requestor == requestor; });
    if (!watched)
        XSelectInput(display_, requestor, NoEventMask);
}

void X11SelectionOwner::DropStalled(std::chrono::steady_clock::time_point now)
{
    for (std::size_t i = 0; i < transfers_.size();) {
        if (now - transfers_[i].lastRequest >= kStalledReader) {
            // The server would keep the last chunk as long as the window lives.
            XDeleteProperty(display_, transfers_[i].requestor, transfers_[i].property);
            Forget(transfers_[i].requestor, transfers_[i].property);  // erases it
        } else {
            ++i;
        }
    }
}

std::optional<std::chrono::steady_clock::time_point> X11SelectionOwner::NextDrop() const
{
    std::optional<std::chrono::steady_clock::time_point> next;
    for (const Transfer& t : transfers_)
        if (!next || t.lastRequest + kStalledReader < *next)
            next = t.lastRequest + kStalledReader;
    return next;
}

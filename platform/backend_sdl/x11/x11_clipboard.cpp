#include "platform/backend_sdl/x11/x11_clipboard.h"

#include "platform/backend_sdl/x11/x11_error_scope.h"
#include "platform/backend_sdl/x11/x11_event_poll.h"
#include "platform/backend_sdl/x11/x11_resources.h"
#include "platform/backend_sdl/x11/x11_selection_atoms.h"
#include "platform/backend_sdl/x11/x11_selection_owner.h"
#include "platform/backend_sdl/x11/x11_selection_read.h"
#include "platform/backend_sdl/x11/x11_string_target.h"

#include <algorithm>

namespace {

using Clock = std::chrono::steady_clock;

// One property write carries at most what the server takes in one request
// (less the ChangeProperty header), and at most 1 MiB, so a chunk never
// holds the event loop long and the server never keeps a huge property.
std::size_t ChunkBytes(Display* display)
{
    long units = XExtendedMaxRequestSize(display);
    if (units == 0)
        units = XMaxRequestSize(display);
    const std::size_t requestBytes = static_cast<std::size_t>(units) * 4;
    constexpr std::size_t kHeaderRoom = 100;
    constexpr std::size_t kMostPerChunk = std::size_t{1} << 20;
    return std::min(requestBytes - kHeaderRoom, kMostPerChunk);
}

// An unmapped window that owns the selection and receives answers.
::Window CreateClipboardWindow(Display* display)
{
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    return XCreateWindow(display, DefaultRootWindow(display), -1, -1, 1, 1, 0, 0, InputOnly, CopyFromParent,
                         CWEventMask, &attributes);
}

} // namespace

class X11Clipboard::Connection {
public:
    Connection(Display* display, std::chrono::milliseconds patience)
        : display_(display), patience_(patience), atoms_(display), window_(CreateClipboardWindow(display)),
          owner_(display, atoms_, ChunkBytes(display))
    {
    }
    ~Connection()
    {
        {
            X11ErrorScope errors(display_);
            XSync(display_, False);
        }
        XCloseDisplay(display_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    int Fd() const { return ConnectionNumber(display_); }

    // Returns with Xlib's queue empty, so that a wait on the socket sees
    // whatever comes next.
    void ProcessPending()
    {
        X11ErrorScope errors(display_);
        do {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                owner_.Handle(event);
            }
            owner_.DropStalled(Clock::now());
            errors.Settle();
        } while (XEventsQueued(display_, QueuedAlready) > 0);
    }

    bool SetText(const std::string& utf8)
    {
        X11ErrorScope errors(display_);
        const Time now = ServerTime();
        XSetSelectionOwner(display_, atoms_.clipboard, window_, now);
        if (XGetSelectionOwner(display_, atoms_.clipboard) != window_)
            return false;
        owner_.Own(window_, now, std::make_shared<const std::string>(utf8));
        return true;
    }

    std::string Text()
    {
        X11ErrorScope errors(display_);
        switch (Owner()) {
        case Holder::Nobody: return {};
        case Holder::Us: return owner_.Text();
        case Holder::Other: break;
        }
        X11SelectionReply reply = Read(atoms_.utf8String);
        if (reply.result == X11SelectionReply::Result::Received && reply.data.format == 8)
            return std::move(reply.data.bytes);
        if (reply.result != X11SelectionReply::Result::Refused)
            return {};
        // An owner of the old kind, with Latin-1 text only.
        reply = Read(atoms_.string);
        if (reply.result == X11SelectionReply::Result::Received && reply.data.format == 8)
            return Utf8FromLatin1(reply.data.bytes);
        return {};
    }

    bool HasText()
    {
        X11ErrorScope errors(display_);
        switch (Owner()) {
        case Holder::Nobody: return false;
        case Holder::Us: return !owner_.Text().empty();
        case Holder::Other: break;
        }
        const X11SelectionReply reply = Read(atoms_.targets);
        if (reply.result != X11SelectionReply::Result::Received)
            return false;
        const auto& offered = reply.data.items;
        return std::any_of(offered.begin(), offered.end(),
                           [this](unsigned long atom) { return atom == atoms_.utf8String || atom == atoms_.string; });
    }

    std::optional<std::string> Resource(const char* name, const char* className)
    {
        return X11ResourceValue(display_, name, className);
    }

private:
    enum class Holder { Nobody, Us, Other };

    Holder Owner()
    {
        // A loss of the selection may be waiting in the queue.
        ProcessPending();
        const ::Window owner = XGetSelectionOwner(display_, atoms_.clipboard);
        if (owner == None)
            return Holder::Nobody;
        return owner == window_ && owner_.Owns() ? Holder::Us : Holder::Other;
    }

    X11SelectionReply Read(Atom target)
    {
        X11SelectionReply reply = X11ReadSelection(display_, window_, atoms_, target, patience_,
                                                   [this](const XEvent& event) { owner_.Handle(event); });
        if (reply.result == X11SelectionReply::Result::Abandoned) {
            // The owner may still answer or write chunks; into a window
            // that no longer exists, they cannot mix with the next read.
            XDestroyWindow(display_, window_);
            window_ = CreateClipboardWindow(display_);
        }
        return reply;
    }

    // The server's current time, as ICCCM wants for taking a selection:
    // the time stamp of a change to our own window's property.
    Time ServerTime()
    {
        XChangeProperty(display_, window_, atoms_.timeProbe, atoms_.timeProbe, 8, PropModeAppend, nullptr, 0);
        const auto deadline = Clock::now() + patience_;
        XEvent event;
        while (X11NextEventBefore(display_, event, deadline)) {
            if (event.type == PropertyNotify && event.xproperty.window == window_ &&
                event.xproperty.atom == atoms_.timeProbe)
                return event.xproperty.time;
            owner_.Handle(event);
        }
        return CurrentTime;
    }

    Display* display_;
    std::chrono::milliseconds patience_;
    X11SelectionAtoms atoms_;
    ::Window window_;
    X11SelectionOwner owner_;
};

std::unique_ptr<X11Clipboard> X11Clipboard::Open(std::chrono::milliseconds patience)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    return std::unique_ptr<X11Clipboard>(new X11Clipboard(std::make_unique<Connection>(display, patience)));
}

X11Clipboard::X11Clipboard(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}

X11Clipboard::~X11Clipboard() = default;

int X11Clipboard::ConnectionFd() const
{
    return connection_->Fd();
}

void X11Clipboard::ProcessPending()
{
    connection_->ProcessPending();
}

bool X11Clipboard::SetText(const std::string& utf8)
{
    return connection_->SetText(utf8);
}

std::string X11Clipboard::Text()
{
    return connection_->Text();
}

bool X11Clipboard::HasText()
{
    return connection_->HasText();
}

std::optional<std::string> X11Clipboard::Resource(const char* name, const char* className)
{
    return connection_->Resource(name, className);
}

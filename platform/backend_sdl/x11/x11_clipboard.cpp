#include "platform/backend_sdl/x11/x11_clipboard.h"

#include "platform/backend_sdl/x11/x11_error_scope.h"
#include "platform/backend_sdl/x11/x11_event_poll.h"
#include "platform/backend_sdl/x11/x11_resources.h"
#include "platform/backend_sdl/x11/x11_selection_atoms.h"
#include "platform/backend_sdl/x11/x11_selection_owner.h"
#include "platform/backend_sdl/x11/x11_selection_read.h"
#include "platform/backend_sdl/x11/x11_selection_window.h"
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

} // namespace

class X11Clipboard::Connection {
public:
    Connection(Display* display, const X11ClipboardLimits& limits)
        : display_(display), limits_(limits), atoms_(display), window_(CreateSelectionWindow(display)),
          owner_(display, atoms_, ChunkBytes(display))
    {
    }
    ~Connection()
    {
        {
            X11ErrorScope errors(display_);
            textRead_.reset();
            targetsRead_.reset();
            XSync(display_, False);
        }
        XCloseDisplay(display_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    int Fd() const { return ConnectionNumber(display_); }

    // Returns with Xlib's queue empty, so that a wait on the socket sees
    // whatever comes next; or, when other programs send more than a turn of
    // the event loop should take (an owner that floods), when the turn's
    // time is up, with Deadline() saying that more is waiting.
    void ProcessPending()
    {
        X11ErrorScope errors(display_);
        const auto turnEnd = Clock::now() + kTurn;
        do {
            while (Clock::now() < turnEnd && XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                Dispatch(event);
            }
            const auto now = Clock::now();
            owner_.DropStalled(now);
            if (textRead_) {
                textRead_->CheckDeadline(now);
                if (textRead_->Done())
                    FinishTextRead();
            }
            if (targetsRead_) {
                targetsRead_->CheckDeadline(now);
                if (targetsRead_->Done())
                    FinishTargetsRead();
            }
            errors.Settle();
        } while (Clock::now() < turnEnd && XEventsQueued(display_, QueuedAlready) > 0);
    }

    std::optional<Clock::time_point> Deadline() const
    {
        if (finished_ || answered_ || XEventsQueued(display_, QueuedAlready) > 0)
            return Clock::now();
        std::optional<Clock::time_point> next = owner_.NextDrop();
        for (const X11SelectionRead* read : {textRead_.get(), targetsRead_.get()})
            if (read && (!next || read->Deadline() < *next))
                next = read->Deadline();
        return next;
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

    // Starts reading the text; the text itself when it is at hand.
    std::optional<std::string> StartTextRead()
    {
        X11ErrorScope errors(display_);
        textRead_.reset();
        finished_.reset();
        switch (Owner()) {
        case Holder::Nobody: return std::string();
        case Holder::Us: return owner_.Text();
        case Holder::Other: break;
        }
        textRead_ = std::make_unique<X11SelectionRead>(
            display_, atoms_, atoms_.utf8String,
            X11ReadLimits{Clock::now() + limits_.transferDeadline, limits_.transferMaxBytes});
        return std::nullopt;
    }

    void CancelTextRead()
    {
        X11ErrorScope errors(display_);
        textRead_.reset();
        finished_.reset();
    }

    // The text of the read started last, once it has ended.
    std::optional<std::string> TakeFinishedText()
    {
        std::optional<std::string> text = std::move(finished_);
        finished_.reset();
        return text;
    }

    // Starts asking the owner for its targets; the answer itself when it
    // is at hand.
    std::optional<bool> StartTargetsRead()
    {
        X11ErrorScope errors(display_);
        targetsRead_.reset();
        answered_.reset();
        switch (Owner()) {
        case Holder::Nobody: return false;
        case Holder::Us: return !owner_.Text().empty();
        case Holder::Other: break;
        }
        targetsRead_ = std::make_unique<X11SelectionRead>(
            display_, atoms_, atoms_.targets, X11ReadLimits{Clock::now() + limits_.patience, kMostTargetsBytes});
        return std::nullopt;
    }

    void CancelTargetsRead()
    {
        X11ErrorScope errors(display_);
        targetsRead_.reset();
        answered_.reset();
    }

    // The answer of the targets read started last, once it has ended.
    std::optional<std::optional<bool>> TakeTargetsAnswer()
    {
        std::optional<std::optional<bool>> answer = answered_;
        answered_.reset();
        return answer;
    }

    std::optional<std::string> Resource(const char* name, const char* className)
    {
        return X11ResourceValue(display_, name, className);
    }

private:
    enum class Holder { Nobody, Us, Other };

    // No owner offers more targets than this takes.
    static constexpr std::size_t kMostTargetsBytes = 64 << 10;
    // How long one turn of the event loop spends on other programs at most
    // (a chunk of 1 MiB takes a few milliseconds).
    static constexpr auto kTurn = std::chrono::milliseconds(10);

    void Dispatch(const XEvent& event)
    {
        if (textRead_ && textRead_->Handle(event))
            return;
        if (targetsRead_ && targetsRead_->Handle(event))
            return;
        owner_.Handle(event);
    }

    // Text is there when the owner offers one of the targets we read; an
    // owner that refused or did not answer leaves it unknown.
    void FinishTargetsRead()
    {
        const X11SelectionReply& reply = targetsRead_->Reply();
        std::optional<bool> answer;
        if (reply.result == X11SelectionReply::Result::Received) {
            const auto& offered = reply.data.items;
            answer = std::any_of(offered.begin(), offered.end(), [this](unsigned long atom) {
                return atom == atoms_.utf8String || atom == atoms_.string;
            });
        }
        targetsRead_.reset();
        answered_ = answer;
    }

    void FinishTextRead()
    {
        X11SelectionReply& reply = textRead_->Reply();
        const bool asked8 = textRead_->Target() == atoms_.utf8String;
        if (reply.result == X11SelectionReply::Result::Refused && asked8) {
            // An owner of the old kind, with Latin-1 text only; within the
            // same deadline.
            const X11ReadLimits limits{textRead_->Deadline(), limits_.transferMaxBytes};
            textRead_.reset();
            textRead_ = std::make_unique<X11SelectionRead>(display_, atoms_, atoms_.string, limits);
            return;
        }
        std::string text;
        if (reply.result == X11SelectionReply::Result::Received && reply.data.format == 8)
            text = asked8 ? std::move(reply.data.bytes) : Utf8FromLatin1(reply.data.bytes);
        textRead_.reset();
        finished_ = std::move(text);
    }

    Holder Owner()
    {
        // A loss of the selection may be waiting in the queue.
        ProcessPending();
        const ::Window owner = XGetSelectionOwner(display_, atoms_.clipboard);
        if (owner == None)
            return Holder::Nobody;
        return owner == window_ && owner_.Owns() ? Holder::Us : Holder::Other;
    }

    // The server's current time, as ICCCM wants for taking a selection:
    // the time stamp of a change to our own window's property.
    Time ServerTime()
    {
        XChangeProperty(display_, window_, atoms_.timeProbe, atoms_.timeProbe, 8, PropModeAppend, nullptr, 0);
        const auto deadline = Clock::now() + limits_.patience;
        XEvent event;
        while (X11NextEventBefore(display_, event, deadline)) {
            if (event.type == PropertyNotify && event.xproperty.window == window_ &&
                event.xproperty.atom == atoms_.timeProbe)
                return event.xproperty.time;
            Dispatch(event);
        }
        return CurrentTime;
    }

    Display* display_;
    X11ClipboardLimits limits_;
    X11SelectionAtoms atoms_;
    ::Window window_;
    X11SelectionOwner owner_;
    std::unique_ptr<X11SelectionRead> textRead_;  // the text asked for, while it comes
    std::optional<std::string> finished_;          // its text, until handed over
    std::unique_ptr<X11SelectionRead> targetsRead_;  // "is there text?", while the owner answers
    std::optional<std::optional<bool>> answered_;    // its answer, until handed over
};

std::unique_ptr<X11Clipboard> X11Clipboard::Open(const X11ClipboardLimits& limits)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    return std::unique_ptr<X11Clipboard>(new X11Clipboard(std::make_unique<Connection>(display, limits)));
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
    // Handed over outside the connection's work: the handlers may ask for
    // the clipboard again.
    if (question_.Pending())
        if (std::optional<std::optional<bool>> answer = connection_->TakeTargetsAnswer())
            question_.Complete(*answer);
    if (request_.Pending())
        if (std::optional<std::string> text = connection_->TakeFinishedText())
            request_.Complete(*text);
}

std::optional<std::chrono::steady_clock::time_point> X11Clipboard::Deadline() const
{
    return connection_->Deadline();
}

void X11Clipboard::SetText(const std::string& utf8)
{
    connection_->SetText(utf8);
}

std::uint64_t X11Clipboard::RequestText(TextHandler done)
{
    // The handler of the request it ends may ask again.
    while (request_.Pending()) {
        connection_->CancelTextRead();
        request_.Abandon();
    }
    if (std::optional<std::string> text = connection_->StartTextRead()) {
        done(*text);
        return 0;
    }
    return request_.Start(std::move(done));
}

void X11Clipboard::CancelRequest(std::uint64_t request)
{
    if (request_.Cancel(request))
        connection_->CancelTextRead();
}

std::uint64_t X11Clipboard::AskHasText(HasTextHandler answer)
{
    // The handler of the question it ends may ask again.
    while (question_.Pending()) {
        connection_->CancelTargetsRead();
        question_.Abandon();
    }
    if (std::optional<bool> known = connection_->StartTargetsRead()) {
        answer(*known);
        return 0;
    }
    return question_.Start(std::move(answer));
}

void X11Clipboard::CancelQuestion(std::uint64_t question)
{
    if (question_.Cancel(question))
        connection_->CancelTargetsRead();
}

std::optional<std::string> X11Clipboard::Resource(const char* name, const char* className)
{
    return connection_->Resource(name, className);
}

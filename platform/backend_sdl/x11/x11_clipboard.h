// The system clipboard (the CLIPBOARD selection) on X11, owned and read
// with Xlib over a connection of its own, so texts of any size move both
// ways and nothing the clipboard does can end the program.
//
//   [x] owning: UTF8_STRING, text/plain;charset=utf-8, TEXT, STRING
//       (Latin-1), TARGETS, TIMESTAMP; incremental transfers (INCR) for
//       texts larger than one chunk, chunks no larger than the server takes
//       in one request (x11_selection_owner.h)
//   [x] reading: UTF8_STRING, else STRING; incremental transfers; whether
//       there is text, asked with TARGETS without moving the text
//       (x11_selection_read.h)
//   [x] the text is read from the event loop as it arrives (RequestText):
//       nothing waits for it, and a transfer that is not complete by its
//       deadline or grows past the cap is abandoned
//   [x] "is there text?" is asked the same way (AskHasText): the owner's
//       list of targets, read from the event loop beside a text transfer;
//       an owner that does not answer within `patience` leaves it unknown
//   [x] the one short wait: taking the clipboard asks the server for its
//       time, at most `patience`
//   [x] X errors on this connection (a requestor's window gone) are ignored
//       (x11_error_scope.h)
// Both sides run from the application's event loop: it waits on
// ConnectionFd() with its other inputs, no later than Deadline(), and calls
// ProcessPending().
// Not done: handing the text to a clipboard manager when the program ends
// (the selection ends with the program, as X has it), the PRIMARY selection.
#pragma once

#include "platform/backend/clipboard.h"
#include "platform/backend/clipboard_request.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct X11ClipboardLimits {
    // How long "is there text?" waits for the owner, and taking the
    // clipboard for the server.
    std::chrono::milliseconds patience;
    // The whole of an incoming transfer, however the owner paces it.
    std::chrono::milliseconds transferDeadline;
    std::size_t transferMaxBytes;
};

class X11Clipboard final : public Clipboard {
public:
    // Connects to the display that $DISPLAY names (the one SDL uses);
    // null when it cannot.
    static std::unique_ptr<X11Clipboard> Open(const X11ClipboardLimits& limits);
    ~X11Clipboard();
    X11Clipboard(const X11Clipboard&) = delete;
    X11Clipboard& operator=(const X11Clipboard&) = delete;

    // The connection's socket: readable when other programs want something.
    int ConnectionFd() const;
    // Serves other programs and carries the incoming text along: handles
    // everything received so far, without waiting, and ends what is past
    // its deadline. A completed request's handler is called from here.
    void ProcessPending();
    // When ProcessPending must run again even if nothing arrives.
    std::optional<std::chrono::steady_clock::time_point> Deadline() const;

    // Clipboard. Taking the clipboard: a server that does not give it
    // leaves it with its owner. A request or a question is answered at once
    // (returning 0) when the clipboard is ours or nobody's, else from a
    // later ProcessPending; a question whose owner does not say within
    // `patience` gets nullopt.
    void SetText(const std::string& utf8) override;
    std::uint64_t RequestText(TextHandler done) override;
    void CancelRequest(std::uint64_t request) override;
    std::uint64_t AskHasText(HasTextHandler answer) override;
    void CancelQuestion(std::uint64_t question) override;

    // An X resource the desktop published (RESOURCE_MANAGER, e.g.
    // "Xft.dpi"), read over this connection: the backend keeps this one
    // connection of its own beside SDL's, and a start-up is one connection
    // shorter for it.
    std::optional<std::string> Resource(const char* name, const char* className);

private:
    class Connection;
    explicit X11Clipboard(std::unique_ptr<Connection> connection);

    std::unique_ptr<Connection> connection_;
    PendingClipboardRequest request_;
    PendingClipboardQuestion question_;
};

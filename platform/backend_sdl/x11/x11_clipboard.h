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
//   [x] bounded waits: an owner that does not answer, or stops answering,
//       is given `patience` without progress, then "no text"
//   [x] X errors on this connection (a requestor's window gone) are ignored
//       (x11_error_scope.h)
// The owner's side runs from the application's event loop: it waits on
// ConnectionFd() with its other inputs and calls ProcessPending().
// Not done: handing the text to a clipboard manager when the program ends
// (the selection ends with the program, as X has it), the PRIMARY selection.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

class X11Clipboard {
public:
    // Connects to the display that $DISPLAY names (the one SDL uses);
    // null when it cannot.
    static std::unique_ptr<X11Clipboard> Open(std::chrono::milliseconds patience);
    ~X11Clipboard();
    X11Clipboard(const X11Clipboard&) = delete;
    X11Clipboard& operator=(const X11Clipboard&) = delete;

    // The connection's socket: readable when other programs want something.
    int ConnectionFd() const;
    // Serves other programs: handles everything received so far, without
    // waiting.
    void ProcessPending();

    // Takes the clipboard with this UTF-8 text; false if the server did not
    // give it.
    bool SetText(const std::string& utf8);
    // The clipboard's text in UTF-8; empty when there is none, the owner
    // offers no text, or it did not deliver in time.
    std::string Text();
    // Whether the clipboard offers text, without taking it.
    bool HasText();

    // An X resource the desktop published (RESOURCE_MANAGER, e.g.
    // "Xft.dpi"), read over this connection: the backend keeps this one
    // connection of its own beside SDL's, and a start-up is one connection
    // shorter for it.
    std::optional<std::string> Resource(const char* name, const char* className);

private:
    class Connection;
    explicit X11Clipboard(std::unique_ptr<Connection> connection);

    std::unique_ptr<Connection> connection_;
};

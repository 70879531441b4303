// Serving the CLIPBOARD selection to other programs (ICCCM) while we own it:
// TARGETS, TIMESTAMP, UTF-8 text (UTF8_STRING, text/plain;charset=utf-8,
// TEXT) and Latin-1 text (STRING). Text larger than one chunk goes by
// incremental transfer (INCR): the requestor deletes each chunk to ask for
// the next, and each deletion is answered from the event loop as it
// arrives, so a slow reader never holds the program up. Transfers started
// before the selection was lost still complete.
// Each form of the text is made once, when first asked for, and every
// transfer of it shares that one copy: a crowd of requestors costs no more
// memory than one. A requestor that stops taking chunks is dropped after a
// while, its property deleted.
// Not served: MULTIPLE, and targets other than those above (refused).
#pragma once

#include "platform/backend_sdl/x11/x11_selection_atoms.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class X11SelectionOwner {
public:
    // chunkBytes: the most one property write carries.
    X11SelectionOwner(Display* display, const X11SelectionAtoms& atoms, std::size_t chunkBytes);
    X11SelectionOwner(const X11SelectionOwner&) = delete;
    X11SelectionOwner& operator=(const X11SelectionOwner&) = delete;

    // Records that `window` took the selection at server time `since`,
    // holding this text.
    void Own(::Window window, Time since, std::shared_ptr<const std::string> utf8);
    bool Owns() const { return text_ != nullptr; }
    // The text held while Owns().
    const std::string& Text() const { return *text_; }

    // Handles requests, the loss of the selection and transfers' progress;
    // ignores any other event.
    void Handle(const XEvent& event);
    // Gives up transfers whose reader has asked for nothing for too long.
    void DropStalled(std::chrono::steady_clock::time_point now);
    // When DropStalled next has something to do, if ever.
    std::optional<std::chrono::steady_clock::time_point> NextDrop() const;

private:
    struct Transfer {
        ::Window requestor;
        Atom property;
        Atom type;
        std::shared_ptr<const std::string> data;
        std::size_t sent = 0;
        std::chrono::steady_clock::time_point lastRequest;
    };

    void Serve(const XSelectionRequestEvent& request);
    bool Answer(::Window requestor, Atom property, Atom target);
    void Send(::Window requestor, Atom property, Atom type, std::shared_ptr<const std::string> data);
    void SendNextChunk(::Window requestor, Atom property);
    void Forget(::Window requestor, Atom property);
    // The text as STRING wants it, converted on the first request.
    std::shared_ptr<const std::string> Latin1();

    Display* display_;  // observed
    const X11SelectionAtoms& atoms_;
    std::size_t chunkBytes_;
    ::Window window_ = None;
    Time since_ = CurrentTime;
    std::shared_ptr<const std::string> text_;  // null while not owning
    std::shared_ptr<const std::string> latin1_;  // of text_, once asked for
    std::vector<Transfer> transfers_;
};

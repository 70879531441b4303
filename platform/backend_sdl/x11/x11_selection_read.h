// Reading the CLIPBOARD selection from its owner (ICCCM): one conversion
// request, the owner's answer in a property of a window of the read's own,
// read whole or, for large data, in the chunks of an incremental (INCR)
// transfer.
//
// A read never waits: it is a state machine fed with the events of its
// connection (Handle) and the clock (CheckDeadline), so an event loop can
// carry it along between its other work. It ends when the data is complete,
// when the owner refuses, at a deadline for the whole transfer (an owner
// that trickles or stalls), or when the data would pass a size cap (an owner
// that floods). Its window dies with it, so whatever a slow owner still
// writes afterwards goes nowhere.
#pragma once

#include "platform/backend_sdl/x11/x11_selection_atoms.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

struct X11SelectionData {
    Atom type = None;
    int format = 0;                    // 8, 16 or 32 bits per item
    std::string bytes;                 // format 8
    std::vector<unsigned long> items;  // format 32 (atoms, integers)
};

struct X11SelectionReply {
    enum class Result {
        Pending,
        Received,
        Refused,    // the owner cannot give this target
        Abandoned,  // not complete by the deadline, or larger than the cap
    };
    Result result = Result::Pending;
    X11SelectionData data;
};

struct X11ReadLimits {
    std::chrono::steady_clock::time_point deadline;
    std::size_t maxBytes;
};

class X11SelectionRead {
public:
    // Asks the owner of CLIPBOARD for `target`.
    X11SelectionRead(Display* display, const X11SelectionAtoms& atoms, Atom target, X11ReadLimits limits);
    ~X11SelectionRead();
    X11SelectionRead(const X11SelectionRead&) = delete;
    X11SelectionRead& operator=(const X11SelectionRead&) = delete;

    // Takes the event if it is part of this read; false for any other.
    bool Handle(const XEvent& event);
    // Abandons the read once the deadline has passed.
    void CheckDeadline(std::chrono::steady_clock::time_point now);

    bool Done() const { return reply_.result != X11SelectionReply::Result::Pending; }
    std::chrono::steady_clock::time_point Deadline() const { return limits_.deadline; }
    Atom Target() const { return target_; }
    X11SelectionReply& Reply() { return reply_; }

private:
    void TakeAnswer(const XSelectionEvent& answer);
    void TakeChunk();
    void Abandon();

    Display* display_;  // observed
    const X11SelectionAtoms& atoms_;
    Atom target_;
    X11ReadLimits limits_;
    ::Window window_;
    bool incremental_ = false;
    X11SelectionReply reply_;
};

// Reading the CLIPBOARD selection from its owner (ICCCM): one conversion
// request, the owner's answer in a property of our window, read whole or,
// for large data, in the chunks of an incremental (INCR) transfer. Every
// wait is bounded: an owner that does not answer, or stops in the middle of
// a transfer, ends the read after `patience` without progress.
#pragma once

#include "platform/backend_sdl/x11/x11_selection_atoms.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstddef>
#include <functional>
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
        Received,
        Refused,    // the owner cannot give this target
        Abandoned,  // no answer in time, or more than the reader takes
    };
    Result result = Result::Refused;
    X11SelectionData data;
};

// Data larger than this is not taken (the owner's transfer is abandoned).
inline constexpr std::size_t kX11SelectionMaxBytes = std::size_t{256} << 20;

// Asks the owner of CLIPBOARD for `target`, delivered to atoms.transfer on
// `window` (which must select PropertyChangeMask). Events that are not part
// of this read go to `otherEvent`. After Abandoned the owner may still
// write into the window's property: the caller should use a new window.
X11SelectionReply X11ReadSelection(Display* display, ::Window window, const X11SelectionAtoms& atoms, Atom target,
                                   std::chrono::milliseconds patience,
                                   const std::function<void(const XEvent&)>& otherEvent);

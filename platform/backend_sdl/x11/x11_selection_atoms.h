// The atoms the clipboard speaks (ICCCM selections, with the incremental
// transfer and the common text targets), interned in one round trip.
#pragma once

#include <X11/Xlib.h>

struct X11SelectionAtoms {
    explicit X11SelectionAtoms(Display* display);

    Atom clipboard = None;
    Atom targets = None;
    Atom timestamp = None;
    Atom incr = None;
    Atom utf8String = None;
    Atom textPlainUtf8 = None;  // "text/plain;charset=utf-8", as toolkits name UTF-8 text
    Atom text = None;           // "the owner's choice of encoding": answered as UTF8_STRING
    Atom string = None;         // ISO Latin-1 text
    // Properties on the clipboard's own window: where answers are delivered,
    // and the one touched to learn the server's time.
    Atom transfer = None;
    Atom timeProbe = None;
};

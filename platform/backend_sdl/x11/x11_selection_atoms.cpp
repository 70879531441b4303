#include "platform/backend_sdl/x11/x11_selection_atoms.h"

#include <X11/Xatom.h>

#include <array>

X11SelectionAtoms::X11SelectionAtoms(Display* display) : string(XA_STRING)
{
    std::array<char*, 9> names{const_cast<char*>("CLIPBOARD"),       const_cast<char*>("TARGETS"),
                               const_cast<char*>("TIMESTAMP"),       const_cast<char*>("INCR"),
                               const_cast<char*>("UTF8_STRING"),     const_cast<char*>("text/plain;charset=utf-8"),
                               const_cast<char*>("TEXT"),            const_cast<char*>("CLIPBOARD_TRANSFER"),
                               const_cast<char*>("CLIPBOARD_TIME_PROBE")};
    std::array<Atom, 9> atoms{};
    XInternAtoms(display, names.data(), static_cast<int>(names.size()), False, atoms.data());
    clipboard = atoms[0];
    targets = atoms[1];
    timestamp = atoms[2];
    incr = atoms[3];
    utf8String = atoms[4];
    textPlainUtf8 = atoms[5];
    text = atoms[6];
    transfer = atoms[7];
    timeProbe = atoms[8];
}

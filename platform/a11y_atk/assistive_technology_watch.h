// Loads the ATK bridge when, and only when, an assistive technology listens.
//
// After the first frame it connects to the session bus and asks the
// accessibility bus (org.a11y.Bus, which at-spi's bus launcher owns) for
// org.a11y.Status's IsEnabled, the switch assistive technologies turn on,
// and ScreenReaderEnabled, the desktop's screen-reader setting, without
// starting the launcher where it does not run. It then follows the two and
// the launcher's coming and going; once either is true it
// loads the bridge module (dlopen) and attaches it to the application's
// accessibility tree, so a screen reader started after the program finds it
// all the same. Until then no ATK, atspi or GLib library is in the process;
// the bus's socket is watched by the program's own event wait, so an idle
// program wakes for nothing.
//
// The watch needs an event wait that takes a WaitSource (the X11 and
// Wayland ones do); elsewhere it does nothing.
#pragma once

#include <memory>
#include <string>

class TApplication;

class AssistiveTechnologyWatch {
public:
    // `modulePath`: the bridge module's file.
    AssistiveTechnologyWatch(TApplication& app, std::string modulePath);
    ~AssistiveTechnologyWatch();
    AssistiveTechnologyWatch(const AssistiveTechnologyWatch&) = delete;
    AssistiveTechnologyWatch& operator=(const AssistiveTechnologyWatch&) = delete;

    // Where the module lies: beside the executable (a build tree), else in
    // ../lib/cipherlet/modules/ from it (an installed program).
    static std::string DefaultModulePath();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

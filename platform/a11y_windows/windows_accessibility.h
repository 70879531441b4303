// Screen readers on Windows: the application's answer to WM_GETOBJECT on
// its forms' windows. Made at start-up, it only registers with the backend;
// the accessibility tree, COM and the bridge start at the first request for
// a window's client object (OBJID_CLIENT), as on Linux the ATK bridge
// starts only once an assistive technology listens (a request for a
// window's UI Automation provider starts it too). Until then the program
// runs as it would without it.
//
// What clients get for each form's window: MSAA (msaa_object.h), with the
// framework's reports as WinEvents (msaa_bridge.h); UI Automation
// providers (uia_element.h), with its events (uia_bridge.h).
#pragma once

#include <memory>

class TApplication;

class WindowsAccessibility {
public:
    explicit WindowsAccessibility(TApplication& app);
    ~WindowsAccessibility();
    WindowsAccessibility(const WindowsAccessibility&) = delete;
    WindowsAccessibility& operator=(const WindowsAccessibility&) = delete;

    // Whether a client has asked yet (the bridge runs).
    bool Started() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

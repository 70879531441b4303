// The two halves of the Windows bridge (MSAA and UI Automation) as the
// framework's side sees them, without the system's headers (whose macros
// clash with the framework's names): started once, they answer requests
// for a frame's window and hear the framework's reports together.
#pragma once

#include "platform/accessibility/accessibility_bridge.h"

#include <cstdint>
#include <memory>
#include <optional>

class SystemBridges {
public:
    // Enters a single-threaded COM apartment (clients' calls then come in
    // through the event loop's window messages) and makes both halves;
    // their system libraries are loaded now.
    static std::unique_ptr<SystemBridges> Start();
    virtual ~SystemBridges() = default;

    // Whether WM_GETOBJECT's lParam asks for something the bridges give: a
    // window's MSAA client object or its UI Automation provider.
    static bool Answers(std::intptr_t lParam);

    virtual a11y::Bridge& Bridge() = 0;
    // WM_GETOBJECT's result for `window` (an HWND), whose content is
    // `frame`; nullopt leaves the answer to the system.
    virtual std::optional<std::intptr_t> Answer(a11y::Node& frame, void* window, std::uintptr_t wParam,
                                                std::intptr_t lParam) = 0;
};

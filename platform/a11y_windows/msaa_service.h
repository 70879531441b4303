// The MSAA half of the bridge as the framework's side sees it, without
// the system's headers (whose macros clash with the framework's names):
// started once, it answers requests for a frame's client object and hears
// the framework's reports.
#pragma once

#include "platform/accessibility/accessibility_bridge.h"

#include <cstdint>
#include <memory>

class MsaaService {
public:
    // Enters a single-threaded COM apartment (clients' calls then come in
    // through the event loop's window messages) and makes the bridge.
    static std::unique_ptr<MsaaService> Start();
    virtual ~MsaaService() = default;

    // Whether WM_GETOBJECT's lParam asks for a window's client object.
    static bool AsksForClientObject(std::intptr_t lParam);

    virtual a11y::Bridge& Bridge() = 0;
    // WM_GETOBJECT's result for the client object of `window` (an HWND)
    // whose content is `frame`.
    virtual std::intptr_t ClientObjectResult(a11y::Node& frame, void* window, std::uintptr_t wParam) = 0;
};

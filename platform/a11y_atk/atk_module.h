// What the program and the ATK bridge module share: the module is loaded
// with dlopen only when an assistive technology listens, and hands back one
// object that is both the bridge the framework reports to and the main loop
// the program's event wait runs beside its own.
#pragma once

#include "platform/accessibility/accessibility_bridge.h"
#include "platform/backend/backend.h"

namespace a11y {

class LoadedBridge : public Bridge, public WaitSource {
public:
    ~LoadedBridge() override = default;
};

// The module's one entry point: starts the bridge over `root` (the
// application's node), or returns null when it cannot.
using StartBridgeFunction = LoadedBridge* (*)(Node& root);
inline constexpr const char* kStartBridgeSymbol = "cipherlet_start_atk_bridge";
inline constexpr const char* kModuleFileName = "libcipherlet-a11y.so";

} // namespace a11y

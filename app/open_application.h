// The application object on real windows, as the program starts it: the
// SDL backend naming the windows to the desktop, and the program's icon.
// The program and its start-up benchmark both start this way.
#pragma once

#include "platform/vcl/application.h"

#include <memory>
#include <string>

namespace app {

// `applicationId` names the windows to the desktop (the desktop entry's
// ID); empty leaves SDL's default. Throws when no window can be opened.
std::unique_ptr<TApplication> OpenApplication(const std::string& applicationId);

}  // namespace app

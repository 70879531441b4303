// The process's AppUserModelID: the task bar groups the windows under it
// and matches them with the Start menu shortcut that carries the same ID
// (the installer's), as Linux docks match the desktop entry's name.
#pragma once

#include <string>

namespace app::windows {

// Sets it for the whole process; call it before the first window appears.
// A failure leaves Windows' own choice (from the executable's path), under
// which the program runs as well.
void SetApplicationId(const std::string& applicationId);

}  // namespace app::windows

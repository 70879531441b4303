// The process's AppUserModelID: the task bar groups the windows under it
// and matches them with the Start menu shortcut that carries the same ID
// (the installer's), as Linux docks match the desktop entry's name.
#pragma once

#include <string>

// Sets it for the whole process; call it before the first window appears.
// Empty leaves Windows' choice (from the executable's path).
void SetWindowsApplicationId(const std::string& applicationId);

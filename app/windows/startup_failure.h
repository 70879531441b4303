// How each Windows program shows that its window could not be opened:
// cipherlet.exe, started from Explorer or the Start menu, has no console,
// so it shows a message box (startup_failure_message_box.cpp);
// cipherlet.com writes to its console (startup_failure_console.cpp). The
// build links one of them into each program.
#pragma once

#include "app/run_program.h"

namespace app::windows {

StartupFailureReport StartupFailureReporter();

}  // namespace app::windows

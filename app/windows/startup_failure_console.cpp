#include "app/windows/startup_failure.h"

namespace app::windows {

// Standard error, as on Linux (RunProgram's own report).
StartupFailureReport StartupFailureReporter()
{
    return {};
}

}  // namespace app::windows

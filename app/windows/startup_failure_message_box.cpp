#include "app/windows/startup_failure.h"

#include "app/windows/utf16.h"

#include <windows.h>

namespace app::windows {

// A modal box captioned with the application's title, with the stop icon
// and an OK button, as the framework shows a failure while the
// application runs.
StartupFailureReport StartupFailureReporter()
{
    return [](const std::string& message) {
        MessageBoxW(nullptr, Utf8ToUtf16(message).c_str(), L"Cipherlet", MB_OK | MB_ICONSTOP | MB_SETFOREGROUND);
    };
}

}  // namespace app::windows

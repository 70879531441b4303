#include "platform/backend_sdl/windows/windows_app_id.h"

#include <windows.h>
#include <shobjidl.h>

void SetWindowsApplicationId(const std::string& applicationId)
{
    if (applicationId.empty())
        return;
    const int length = static_cast<int>(applicationId.size());
    std::wstring wide(MultiByteToWideChar(CP_UTF8, 0, applicationId.data(), length, nullptr, 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, applicationId.data(), length, wide.data(), static_cast<int>(wide.size()));
    // A failure leaves the default, under which the program still runs.
    SetCurrentProcessExplicitAppUserModelID(wide.c_str());
}

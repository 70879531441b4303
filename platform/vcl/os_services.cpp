#include "platform/vcl/os_services.h"

#include "platform/backend/backend.h"
#include "platform/vcl/app_services.h"

#include <cstring>

namespace {

// What ShellExecuteA returns when the browser was started. Callers only
// compare it with 32 (above means success); the classic system put an
// instance handle there, which nobody used as one, so any value above 32
// does.
constexpr HINSTANCE kStarted = 42;

}  // namespace

BOOL GetCursorPos(TPoint* point)
{
    AppServices* services = AppServices::Current();
    if (!point || !services)
        return FALSE;
    *point = services->CursorPos();
    return TRUE;
}

BOOL SystemParametersInfoA(UINT action, UINT, void* pvParam, UINT)
{
    AppServices* services = AppServices::Current();
    if (action != SPI_GETWORKAREA || !pvParam || !services)
        return FALSE;
    *static_cast<TRect*>(pvParam) = services->WorkArea();
    return TRUE;
}

HINSTANCE ShellExecuteA(HWND owner, const char* operation, const char* file, const char*, const char*, int showCommand)
{
    AppServices* services = AppServices::Current();
    if (!services || !operation || !file || std::strcmp(operation, "open") != 0)
        return SE_ERR_ACCESSDENIED;
    return services->GetBackend().OpenUrl(file, owner, showCommand) ? kStarted : SE_ERR_NOASSOC;
}

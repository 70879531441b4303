#include "platform/vcl/os_services.h"

#include "platform/vcl/application.h"

#include <cstring>

BOOL GetCursorPos(TPoint* point)
{
    if (!point || !Application)
        return FALSE;
    *point = Application->CursorPos();
    return TRUE;
}

BOOL SystemParametersInfoA(UINT action, UINT, void* pvParam, UINT)
{
    if (action != SPI_GETWORKAREA || !pvParam || !Application)
        return FALSE;
    *static_cast<TRect*>(pvParam) = Application->WorkArea();
    return TRUE;
}

HINSTANCE ShellExecuteA(HWND, const char* operation, const char* file, const char*, const char*, int)
{
    if (!Application || !operation || !file || std::strcmp(operation, "open") != 0)
        return SE_ERR_ACCESSDENIED;
    return Application->GetBackend().OpenUrl(file) ? 42 : SE_ERR_NOASSOC;
}

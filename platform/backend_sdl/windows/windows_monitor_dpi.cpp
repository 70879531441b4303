#include "platform/backend_sdl/windows/windows_monitor_dpi.h"

#include <SDL_syswm.h>
#include <windows.h>
#include <shellscalingapi.h>

unsigned WindowsMonitorDpi(SDL_Window* window)
{
    HMONITOR monitor = nullptr;
    if (window) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_WINDOWS)
            monitor = MonitorFromWindow(info.info.win.window, MONITOR_DEFAULTTONEAREST);
    }
    if (!monitor)
        monitor = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    UINT dpiX = 0;
    UINT dpiY = 0;
    if (FAILED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)))
        return 0;
    return dpiX;
}

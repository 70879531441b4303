#include "platform/backend_sdl/windows/windows_window_icon.h"

#include <SDL_syswm.h>
#include <windows.h>

namespace {

HWND WindowHandle(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS)
        return nullptr;
    return info.info.win.window;
}

// The icon resource's picture at `size` pixels, or null.
HICON ProgramIcon(int size)
{
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

}  // namespace

bool SetWindowsWindowIcons(SDL_Window* window)
{
    const HWND hwnd = WindowHandle(window);
    if (!hwnd)
        return false;
    const UINT dpi = GetDpiForWindow(hwnd);
    const HICON big = ProgramIcon(GetSystemMetricsForDpi(SM_CXICON, dpi));
    const HICON small = ProgramIcon(GetSystemMetricsForDpi(SM_CXSMICON, dpi));
    if (!big || !small) {
        if (big)
            DestroyIcon(big);
        if (small)
            DestroyIcon(small);
        return false;
    }
    // A window uses its icons until they are replaced; the ones replaced
    // here were loaded the same way (or by SDL, which keeps no handle of
    // them), one handle perhaps for both sizes.
    const auto oldBig = reinterpret_cast<HICON>(SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big)));
    const auto oldSmall =
        reinterpret_cast<HICON>(SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small)));
    if (oldBig)
        DestroyIcon(oldBig);
    if (oldSmall && oldSmall != oldBig)
        DestroyIcon(oldSmall);
    return true;
}

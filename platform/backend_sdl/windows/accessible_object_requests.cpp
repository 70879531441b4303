// WM_GETOBJECT reaches a window's procedure as a message sent from the
// assistive technology's process, never through SDL's event queue, so the
// window is subclassed (comctl32's SetWindowSubclass, which chains with
// SDL's own procedure) to see it.
#include "platform/backend_sdl/native_services.h"

#include <SDL_syswm.h>

#include <windows.h>
#include <commctrl.h>

namespace {

constexpr UINT_PTR kSubclassId = 0x43494c54;  // "CILT"

LRESULT CALLBACK AnswerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR data)
{
    auto* answer = reinterpret_cast<AccessibleObjectAnswer*>(data);
    if (message == WM_GETOBJECT) {
        if (const std::optional<std::intptr_t> result = (*answer)(wParam, lParam))
            return *result;
    } else if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, AnswerProc, id);
        delete answer;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

void WatchAccessibleObjectRequests(SDL_Window* window, AccessibleObjectAnswer answer)
{
    const HWND handle = static_cast<HWND>(NativeWindowHandle(window));
    if (!handle)
        return;
    auto* kept = new AccessibleObjectAnswer(std::move(answer));
    if (!SetWindowSubclass(handle, AnswerProc, kSubclassId, reinterpret_cast<DWORD_PTR>(kept)))
        delete kept;
}

// WM_GETOBJECT reaches a window's procedure as a message sent from the
// assistive technology's process, never through SDL's event queue, so the
// window's procedure is wrapped to see it: this one answers WM_GETOBJECT
// when it can and hands every message on to SDL's. (With user32's own
// SetWindowLongPtrW rather than comctl32's SetWindowSubclass, which would
// load another library into every start.)
#include "platform/backend_sdl/native_services.h"

#include <windows.h>

namespace {

constexpr wchar_t kProperty[] = L"Cipherlet.AccessibleObjectAnswer";

struct Wrapped {
    WNDPROC previous;
    AccessibleObjectAnswer answer;
};

LRESULT CALLBACK AnswerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* wrapped = static_cast<Wrapped*>(GetPropW(window, kProperty));
    if (!wrapped)
        return DefWindowProcW(window, message, wParam, lParam);
    const WNDPROC previous = wrapped->previous;
    if (message == WM_GETOBJECT) {
        if (const std::optional<std::intptr_t> result = wrapped->answer(wParam, lParam))
            return *result;
    } else if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        RemovePropW(window, kProperty);
        delete wrapped;
    }
    return CallWindowProcW(previous, window, message, wParam, lParam);
}

}  // namespace

void WatchAccessibleObjectRequests(SDL_Window* window, AccessibleObjectAnswer answer)
{
    const HWND handle = static_cast<HWND>(NativeWindowHandle(window));
    if (!handle || GetPropW(handle, kProperty))
        return;
    auto* wrapped = new Wrapped{reinterpret_cast<WNDPROC>(GetWindowLongPtrW(handle, GWLP_WNDPROC)), std::move(answer)};
    if (!wrapped->previous || !SetPropW(handle, kProperty, wrapped)) {
        delete wrapped;
        return;
    }
    SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AnswerProc));
}

// What the SDL backend takes from the system rather than from SDL, each
// named once. The build compiles the rooms that fill these seams: linux/
// (with x11/ and wayland/) on Linux, windows/ on Windows (CMakeLists.txt),
// each with a native_services.cpp that says which of its files fills which
// seam.
//
//   NativeServices         the clipboard (platform/backend/clipboard.h),
//                          the desktop's DPI setting (desktop_dpi.h),
//                          opening web addresses (url_opener.h), what
//                          these need of the event loop (event_loop_hooks.h)
//   NativePointerPosition  the pointer where SDL's answer can be stale
//   SetNativeWindowIcons   a window's icon in every size
//   native_video_driver.h  the video drivers worth trying, and what the
//                          chosen one means for drawing and placing windows
//   NativeWindowHandle     the system's handle of a window
//   WatchAccessibleObjectRequests
//                          a window's requests for its accessible object
//   SdlEventWait           how the event loop sleeps and is woken
//                          (sdl_event_wait.h: linux/linux_event_wait.cpp,
//                          windows/windows_event_wait.cpp)
#pragma once

#include "platform/backend/clipboard.h"
#include "platform/backend_sdl/desktop_dpi.h"
#include "platform/backend_sdl/event_loop_hooks.h"
#include "platform/backend_sdl/url_opener.h"
#include "platform/core/types.h"
#include "platform/graphics/bitmap.h"

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The system's services for the video driver SDL chose. Some observe
// others (on X11 the DPI setting is read over the clipboard's connection,
// and the event loop carries both the clipboard and the address opener),
// so the observers come last and go first.
struct NativeServices {
    std::unique_ptr<Clipboard> clipboard;
    std::unique_ptr<UrlOpener> urls;
    std::unique_ptr<DesktopDpi> dpi;
    std::unique_ptr<EventLoopHooks> loop;
};

// Opened once SDL's video subsystem has started.
NativeServices OpenNativeServices();

// Screen coordinates of the pointer asked of the system through `window`,
// where SDL's global position can be stale (see x11/x11_pointer.h);
// nullopt where SDL's answer is the system's.
std::optional<TPoint> NativePointerPosition(SDL_Window* window);

// Gives `window` every size of its icon in `images` (0xAARRGGBB) for the
// task bar and switchers to pick from; false where the system takes one
// picture through SDL, which the caller then gives.
bool SetNativeWindowIcons(SDL_Window* window, const std::vector<gfx::Bitmap>& images);

// The system's own handle of `window` (an HWND on Windows) for code above
// the backend that works on the window itself; null where none is given.
void* NativeWindowHandle(SDL_Window* window);

// Has `answer` called when an assistive technology asks `window` for its
// accessible object (Windows: WM_GETOBJECT's wParam and lParam; the
// answer's value is the message's result, nullopt leaves it to SDL). For
// the window's life; where the system asks windows no such thing, nothing.
using AccessibleObjectAnswer = std::function<std::optional<std::intptr_t>(std::uintptr_t wParam, std::intptr_t lParam)>;
void WatchAccessibleObjectRequests(SDL_Window* window, AccessibleObjectAnswer answer);

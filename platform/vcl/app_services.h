// What controls and forms use of the application object: the backend that
// shows their windows, the fonts, one-shot timers, the report of an
// exception that escapes an event handler, the icon, the decoded pictures
// and the main form.
// TApplication provides them and sits above the forms it runs. A form takes
// them when it is made and hands them to its controls (ControlHost::Services),
// so no file below the application includes its header. AppServices::Current()
// is left for what has no form at hand: the Win32 stand-ins (os_services.h),
// the accessibility reports of controls whose form is going, and the fonts a
// control measures before it is put on a form.
#pragma once

#include "platform/core/types.h"
#include "platform/graphics/bitmap.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

class AccessibilityReports;
class Backend;
class PictureCache;
class TForm;
namespace gfx {
class FontEngine;
}

class AppServices {
public:
    using TimerId = std::uint64_t;

    virtual Backend& GetBackend() = 0;
    virtual gfx::FontEngine& Fonts() = 0;
    // One-shot timers, run by the message loop.
    virtual TimerId SetTimer(std::chrono::milliseconds delay, std::function<void()> callback) = 0;
    virtual void KillTimer(TimerId id) = 0;
    // Reports the exception being handled; call only inside a catch block.
    virtual void HandleException() = 0;
    // The icon of the windows of forms that have none of their own.
    virtual const std::vector<gfx::Bitmap>& Icon() const = 0;
    // Pictures of embedded resources, decoded once for every form.
    virtual PictureCache& Pictures() = 0;
    virtual TForm* MainForm() const = 0;
    // Ends the message loop.
    virtual void Terminate() = 0;
    // The accessibility tree, once a bridge to assistive technologies asked
    // for it; null until then.
    virtual AccessibilityReports* Accessibility() { return nullptr; }

    // Device pixels per pixel of the forms: the backend's scale, 1 to 4.
    int Scale();
    // The screen, the work area (the screen when the system cannot tell)
    // and the pointer, in the forms' pixels.
    TRect ScreenRect();
    TRect WorkArea();
    TPoint CursorPos();

    // The application object's services while one exists, else null.
    static AppServices* Current();

protected:
    AppServices() = default;
    ~AppServices() = default;
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;
    // The application object registers itself for its lifetime.
    static void SetCurrent(AppServices* services);
};

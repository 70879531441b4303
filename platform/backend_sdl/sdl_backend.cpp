#include "platform/backend_sdl/sdl_backend.h"

#include "platform/backend_sdl/create_sdl_backend.h"
#include "platform/backend_sdl/display_opening_environment.h"
#include "platform/backend_sdl/display_scale.h"
#include "platform/backend_sdl/native_video_driver.h"
#include "platform/backend_sdl/sdl_input.h"
#include "platform/backend_sdl/sdl_message_box.h"
#include "platform/backend_sdl/sdl_pointer.h"
#include "platform/backend_sdl/sdl_window.h"
#include "platform/graphics/font_engine.h"
#include "platform/text/exception.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// Whether SDL can give a window a surface to draw into, tried on a hidden
// window; SDL_GetError() says why not.
bool WindowsCanBeDrawn()
{
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (!probe)
        return false;
    const bool drawn = SDL_GetWindowSurface(probe) != nullptr;
    SDL_DestroyWindow(probe);
    return drawn;
}

}  // namespace

SdlBackend::VideoSubsystem::VideoSubsystem(const std::string& applicationId)
{
    // SDL reads the window class and the app ID from the environment when
    // the first window is made; a value the user set stays.
    if (!applicationId.empty()) {
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", applicationId.c_str(), 0);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", applicationId.c_str(), 0);
    }
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The windows are borderless: no client-side decorations on Wayland.
    SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
    // The first click on an inactive window reaches the form.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Closing is the forms' business: no SDL_QUIT on the last window, and
    // SIGINT/SIGTERM keep their usual meaning.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Input methods' compositions come whole, however long, with the
    // input method's cursor (otherwise in 31-byte pieces without it).
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SetNativeVideoHints();
    // Drivers the system knows cannot work are not tried: a try can print
    // a library's line of its own ahead of the program's message. A
    // choice of drivers made by the user stays.
    if (!SDL_getenv("SDL_VIDEODRIVER"))
        if (const auto drivers = NativeVideoDrivers())
            SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers->c_str());
    int opened = 0;
    {
        const DisplayOpeningEnvironment environment;
        opened = SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
    if (opened != 0)
        throw Exception(CannotOpenDisplay(SDL_GetError()));
    // Without a display SDL falls back to drivers that show nothing; a
    // program nobody can see must not keep running. Asking for one of them
    // explicitly (SDL_VIDEODRIVER) is still allowed.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible = driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
    if (invisible && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw Exception(CannotOpenDisplay({}));
    }
    if (VideoDriverHasOwnSurfaces()) {
        // X11 and Windows windows have surfaces of their own (shared memory
        // images, GDI bitmaps); a GL or Direct3D texture behind them would
        // only cost memory and start-up time, and they need no trial window
        // (under Wine a whole extra window before the form's).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else if (!WindowsCanBeDrawn()) {
        // Other drivers (Wayland) draw the surface through a GL texture;
        // without one a window would show nothing.
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw Exception(std::string("cannot draw into a window on the ") + driver + " display: " + reason);
    }
    // SDL starts with text input on; the forms turn it on for edit fields.
    SDL_StopTextInput();
}

SdlBackend::VideoSubsystem::~VideoSubsystem()
{
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

namespace {

std::optional<std::string_view> Environment(const char* name)
{
    const char* value = SDL_getenv(name);
    return value ? std::optional<std::string_view>(value) : std::nullopt;
}

// The scale settings of the environment, with the desktop's DPI setting.
DisplayScaleSources ScaleSources(const std::optional<std::string>& dpi)
{
    return {Environment("CIPHERLET_SCALE"), Environment("GDK_SCALE"),
            dpi ? std::optional<std::string_view>(*dpi) : std::nullopt};
}

// The scale from the environment and the desktop's DPI setting (on X11 the
// X resources); skipped values are reported once, on standard error.
int ReadDisplayScale(DesktopDpi& desktopDpi)
{
    const std::optional<std::string> dpi = desktopDpi.Setting();
    const DisplayScaleChoice choice = ChooseDisplayScale(ScaleSources(dpi));
    for (const std::string& note : choice.notes)
        std::fprintf(stderr, "%s\n", note.c_str());
    return choice.scale;
}

}  // namespace

SdlBackend::SdlBackend(const std::string& applicationId)
    : inputMethod_(NativeInputMethod::BeforeVideo()), video_(applicationId), native_(OpenNativeServices()),
      scale_(ReadDisplayScale(*native_.dpi)), placesWindows_(VideoDriverPlacesWindows())
{
    native_.loop->WatchWith(wait_);
    if (inputMethod_ && !inputMethod_->VideoStarted())
        inputMethod_.reset();
    if (inputMethod_)
        inputMethod_->WatchWith(wait_);
}

SdlBackend::~SdlBackend() = default;

std::unique_ptr<Backend> CreateSdlBackend(const std::string& applicationId)
{
    return std::make_unique<SdlBackend>(applicationId);
}

void SdlBackend::FitScaleToFirstWindow(int width, int height)
{
    if (scaleFitted_)
        return;
    scaleFitted_ = true;
    const DisplayScaleChoice fit = FitDisplayScale(scale_, width, height, WorkArea().value_or(ScreenRect()));
    for (const std::string& note : fit.notes)
        std::fprintf(stderr, "%s\n", note.c_str());
    scale_ = fit.scale;
}

std::unique_ptr<NativeWindow> SdlBackend::CreateNativeWindow(WindowEvents& events, const TRect& screenBounds,
                                                             const std::string& titleUtf8)
{
    auto window = std::make_unique<SdlWindow>(windows_, cursors_, events, screenBounds, titleUtf8, !placesWindows_);
    // Asked of the handler set at the time of asking; the window ends first.
    WatchAccessibleObjectRequests(window->Handle(), [this, w = window.get()](std::uintptr_t wParam, std::intptr_t lParam) {
        return accessibleObjectRequest_ ? accessibleObjectRequest_(*w, wParam, lParam) : std::nullopt;
    });
    return window;
}

// ---- the event loop -----------------------------------------------------------

bool SdlBackend::ProcessEvents(std::optional<std::chrono::steady_clock::time_point> deadline)
{
    SDL_Event first;
    SDL_Window* anyWindow = windows_.Empty() ? nullptr : windows_.Any()->Handle();
    // A clipboard transfer under way has a deadline of its own.
    const auto servicesDeadline = native_.loop->Deadline();
    if (servicesDeadline && (!deadline || *servicesDeadline < *deadline))
        deadline = servicesDeadline;
    if (wait_.Next(first, deadline, anyWindow)) {
        std::vector<SDL_Event> batch{first};
        SDL_Event next;
        while (SDL_PollEvent(&next) == 1)
            batch.push_back(next);
        Dispatch(batch);
    }
    // What the input method sent on its own (a candidate picked with the
    // mouse), and the focus and caret as the events left them.
    if (inputMethod_)
        inputMethod_->Pump();
    DeliverInputMethodEvents();
    FollowInputMethodFocus();
    ReportCapturedMotion();
    native_.loop->AfterEvents();
    return true;
}

void SdlBackend::ReportCapturedMotion()
{
    SdlWindow* capturing = windows_.Capturing();
    if (!capturing)
        return;
    const TPoint pointer = CursorPos();
    if (pointer == windows_.LastReported())
        return;
    windows_.SetLastReported(pointer);
    int left = 0;
    int top = 0;
    SDL_GetWindowPosition(capturing->Handle(), &left, &top);
    capturing->Events().WindowMouseMove({pointer.x - left, pointer.y - top},
                                         ShiftFromSdlMods(SDL_GetModState()) |
                                             ShiftFromSdlButtons(SDL_GetMouseState(nullptr, nullptr)));
}

void SdlBackend::Wake()
{
    wait_.Wake();
}

bool SdlBackend::SetWaitSource(WaitSource* source)
{
    return wait_.SetSource(source);
}

void SdlBackend::Dispatch(const std::vector<SDL_Event>& batch)
{
    FollowInputMethodFocus();
    for (std::size_t i = 0; i < batch.size(); ++i) {
        DispatchOne(batch[i], batch, i);
        ReleaseEventText(batch[i]);
    }
}

void SdlBackend::FollowInputMethodFocus()
{
    if (!inputMethod_)
        return;
    SDL_Window* focus = SDL_GetKeyboardFocus();
    const SdlWindow* w = focus ? windows_.ById(SDL_GetWindowID(focus)) : nullptr;
    const bool on = w && SDL_IsTextInputActive() == SDL_TRUE;
    inputMethod_->Focus(on);
    if (!on)
        return;
    const SDL_Rect caret = windows_.TextInputRect(w->Id());
    int left = 0;
    int top = 0;
    SDL_GetWindowPosition(focus, &left, &top);
    inputMethod_->Caret({left + caret.x, top + caret.y, caret.w, caret.h});
}

bool SdlBackend::InputMethodTakes(const std::vector<SDL_Event>& batch, std::size_t index)
{
    if (!inputMethod_ || SDL_IsTextInputActive() != SDL_TRUE)
        return false;
    const SDL_KeyboardEvent& key = batch[index].key;
    // SDL reports a press's text right after it.
    const SDL_Event* text = nullptr;
    if (key.type == SDL_KEYDOWN && index + 1 < batch.size() && batch[index + 1].type == SDL_TEXTINPUT &&
        batch[index + 1].text.windowID == key.windowID)
        text = &batch[index + 1];
    if (!inputMethod_->Key(key, text ? std::string_view(text->text.text) : std::string_view()))
        return false;
    takenText_ = text;
    return true;
}

void SdlBackend::DeliverInputMethodEvents()
{
    if (!inputMethod_)
        return;
    SDL_Window* focus = SDL_GetKeyboardFocus();
    static const std::vector<SDL_Event> none;
    for (const SDL_Event& event : inputMethod_->TakeEvents(focus ? SDL_GetWindowID(focus) : 0)) {
        DispatchOne(event, none, 0);
        ReleaseEventText(event);
    }
}

void SdlBackend::ReportComposition(Uint32 windowId, bool extended, const char* text, int start, int length)
{
    if (windowId != compositionWindow_) {
        composition_.Reset();
        compositionWindow_ = windowId;
    }
    const std::string_view utf8 = text ? text : "";
    if (extended)
        composition_.EditingExtended(utf8, start, length);
    else
        composition_.Editing(utf8, start, length);
    if (SdlWindow* w = windows_.ById(windowId)) {
        const SdlCompositionState& state = composition_.State();
        w->Events().WindowTextEditing(state.utf8, state.cursor, state.targetLength);
    }
}

namespace {

bool IsMotionOf(const SDL_Event& event, Uint32 windowId)
{
    return event.type == SDL_MOUSEMOTION && event.motion.windowID == windowId;
}

// A button press on this window anywhere in the batch.
bool BatchHasPressOn(const std::vector<SDL_Event>& batch, Uint32 windowId)
{
    return std::any_of(batch.begin(), batch.end(), [&](const SDL_Event& e) {
        return e.type == SDL_MOUSEBUTTONDOWN && e.button.windowID == windowId;
    });
}

} // namespace

void SdlBackend::DispatchOne(const SDL_Event& event, const std::vector<SDL_Event>& batch, std::size_t index)
{
    // Looked up per event: a handler earlier in the batch may have
    // destroyed a window.
    switch (event.type) {
    case SDL_MOUSEMOTION: {
        // Only the last motion of a burst counts.
        if (index + 1 < batch.size() && IsMotionOf(batch[index + 1], event.motion.windowID))
            return;
        if (SdlWindow* w = windows_.ById(event.motion.windowID)) {
            if (w == windows_.Capturing()) {
                int left = 0;
                int top = 0;
                SDL_GetWindowPosition(w->Handle(), &left, &top);
                windows_.SetLastReported({left + event.motion.x, top + event.motion.y});
            }
            w->Events().WindowMouseMove({event.motion.x, event.motion.y},
                                        ShiftFromSdlMods(SDL_GetModState()) | ShiftFromSdlButtons(event.motion.state));
        }
        return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const auto button = ButtonFromSdl(event.button.button);
        SdlWindow* w = windows_.ById(event.button.windowID);
        if (!button || !w)
            return;
        // SDL drops a motion that leaves the pointer where it was in the
        // window, as in a drag that moves the window with it; the pointer's
        // last step, still unreported when the release comes in the same
        // batch, reaches the form before the release does.
        if (event.type == SDL_MOUSEBUTTONUP && w == windows_.Capturing())
            ReportCapturedMotion();
        // The buttons held once this event has happened.
        const TShiftState thisButton = ShiftFromSdlButtons(SDL_BUTTON(event.button.button));
        TShiftState held = ShiftFromSdlButtons(SDL_GetMouseState(nullptr, nullptr));
        held = event.type == SDL_MOUSEBUTTONDOWN ? (held | thisButton) : (held & ~thisButton);
        const TShiftState shift = ShiftFromSdlMods(SDL_GetModState()) | held;
        TPoint p{event.button.x, event.button.y};
        // SDL puts a press where it last saw the pointer move in the window,
        // which is stale when the window moved under a still pointer (a drag
        // by the caption just ended there): the system knows where it is.
        if (event.type == SDL_MOUSEBUTTONDOWN)
            if (const auto pointer = NativePointerPosition(w->Handle())) {
                int left = 0;
                int top = 0;
                SDL_GetWindowPosition(w->Handle(), &left, &top);
                p = {pointer->x - left, pointer->y - top};
            }
        if (event.type == SDL_MOUSEBUTTONDOWN)
            w->Events().WindowMouseDown(p, *button, shift, event.button.clicks);
        else
            w->Events().WindowMouseUp(p, *button, shift);
        return;
    }
    case SDL_KEYUP:
        InputMethodTakes(batch, index);
        DeliverInputMethodEvents();
        return;
    case SDL_KEYDOWN: {
        const bool taken = InputMethodTakes(batch, index);
        DeliverInputMethodEvents();
        if (taken)
            return;
        const auto key = KeyFromSdl(event.key.keysym.sym);
        if (SdlWindow* w = windows_.ById(event.key.windowID); w && key)
            w->Events().WindowKeyDown(*key, ShiftFromSdlMods(event.key.keysym.mod));
        return;
    }
    case SDL_TEXTINPUT:
        if (&event == takenText_)
            return;
        composition_.Reset();
        if (SdlWindow* w = windows_.ById(event.text.windowID))
            w->Events().WindowTextInput(event.text.text);
        return;
    case SDL_TEXTEDITING:
        ReportComposition(event.edit.windowID, false, event.edit.text, event.edit.start, event.edit.length);
        return;
    case SDL_TEXTEDITING_EXT:
        ReportComposition(event.editExt.windowID, true, event.editExt.text, event.editExt.start,
                          event.editExt.length);
        return;
    case SDL_WINDOWEVENT: {
        SdlWindow* w = windows_.ById(event.window.windowID);
        if (!w)
            return;
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            // By a click: a button is down, or pressed on this window in
            // the same batch.
            const bool clicked = SDL_GetMouseState(nullptr, nullptr) != 0 || BatchHasPressOn(batch, w->Id());
            w->Events().WindowActivated(clicked);
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            w->Events().WindowDeactivated();
        } else if (event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
            FollowMonitorOf(*w);
        } else {
            w->HandleWindowEvent(event.window);
        }
        return;
    }
    default:
        return;  // what the forms do not use
    }
}

void SdlBackend::FollowMonitorOf(const SdlWindow& window)
{
    const std::optional<std::string> dpi = native_.dpi->MonitorSetting(window.Handle());
    if (!dpi)
        return;
    SDL_Rect area;
    const int display = SDL_GetWindowDisplayIndex(window.Handle());
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &area) != 0)
        return;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window.Handle(), &width, &height);
    const int scale = MonitorDisplayScale(ScaleSources(std::nullopt), *dpi, std::max(width / scale_, 1),
                                          std::max(height / scale_, 1), Bounds(area.x, area.y, area.w, area.h));
    if (scale == scale_)
        return;
    scale_ = scale;
    // By number: a form may close a window while it is told.
    std::vector<Uint32> ids;
    for (const auto& [id, w] : windows_.All())
        ids.push_back(id);
    for (const Uint32 id : ids) {
        if (SdlWindow* w = windows_.ById(id)) {
            int x = 0;
            int y = 0;
            SDL_GetWindowPosition(w->Handle(), &x, &y);
            w->Events().WindowScaleChanged({x, y});
        }
    }
}

// ---- the system ---------------------------------------------------------------

TPoint SdlBackend::CursorPos() const
{
    return PointerPosition(windows_.Empty() ? nullptr : windows_.Any()->Handle());
}

TRect SdlBackend::ScreenRect() const
{
    SDL_Rect r;
    if (SDL_GetDisplayBounds(0, &r) != 0)
        return {0, 0, 1024, 768};  // a display SDL cannot describe: a common size
    return Bounds(r.x, r.y, r.w, r.h);
}

std::optional<TRect> SdlBackend::WorkArea() const
{
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(0, &r) != 0)
        return std::nullopt;
    return Bounds(r.x, r.y, r.w, r.h);
}

int SdlBackend::ShowCommand() const
{
    return NativeShowCommand();
}

bool SdlBackend::OpenUrl(const std::string& address, NativeWindow* owner, int showCommand)
{
    const auto* window = dynamic_cast<const SdlWindow*>(owner);
    return native_.urls->Open(address, window ? window->Handle() : nullptr, showCommand);
}

void SdlBackend::ShowMessageBox(const std::string& captionUtf8, const std::string& textUtf8, MessageBoxIcon icon)
{
    // Over the application's active window, if one of ours has the focus.
    SDL_Window* parent = nullptr;
    if (SDL_Window* focused = SDL_GetKeyboardFocus()) {
        const SdlWindow* w = windows_.ById(SDL_GetWindowID(focused));
        if (w && w->Shown() && !w->Minimized())
            parent = focused;
    }
    try {
        // Its own fonts: the box may come up before any form exists, or
        // report that the application's setup failed.
        gfx::FontEngine fonts;
        SdlMessageBox box(captionUtf8, textUtf8, icon, fonts.Get(gfx::FontRequest{"宋体", -12}), scale_);
        // The windows behind the box show their last frame again without
        // painting: the box may be reporting a failure in painting itself.
        box.Run(wait_, parent, [this](Uint32 id) {
            if (const SdlWindow* w = windows_.ById(id))
                SDL_UpdateWindowSurface(w->Handle());
        });
        return;
    } catch (const Exception&) {
        // No fonts or no window for our own box: SDL's plain one (no icon
        // is drawn on X11, but the text still gets through).
    }
    const Uint32 flags = icon == MessageBoxIcon::Error         ? SDL_MESSAGEBOX_ERROR
                         : icon == MessageBoxIcon::Warning     ? SDL_MESSAGEBOX_WARNING
                         : icon == MessageBoxIcon::Information ? SDL_MESSAGEBOX_INFORMATION
                                                               : 0;
    SDL_ShowSimpleMessageBox(flags, captionUtf8.c_str(), textUtf8.c_str(), parent);
}

void SdlBackend::MinimizeAll()
{
    for (const auto& [id, w] : windows_.All())
        if (w->Shown() && !w->Minimized())
            w->Minimize();
}

bool SdlBackend::ApplicationMinimized() const
{
    bool anyShown = false;
    for (const auto& [id, w] : windows_.All()) {
        if (!w->Shown())
            continue;
        anyShown = true;
        if (!w->Minimized())
            return false;
    }
    return anyShown;
}

// An input method the backend runs itself, where SDL's own would not last:
// SDL 2's IBus support makes its input context once, when its video
// subsystem starts, and never again, so after the IBus daemon restarts
// (`ibus restart`, or a daemon killed and started anew) keys reach the
// field untranslated until the program restarts. Where SDL would talk to
// IBus over D-Bus (X11, and Wayland without the compositor's text-input
// protocol) the backend keeps SDL's away from IBus and runs a context of
// its own that follows the daemon (linux/ibus_input_method.cpp); elsewhere
// (Windows, Fcitx, compositors that relay input methods) there is none and
// SDL's serves.
#pragma once

#include "platform/backend_sdl/sdl_event_wait.h"

#include <SDL.h>

#include <memory>
#include <string_view>
#include <vector>

class NativeInputMethod {
public:
    // Made before SDL's video subsystem starts, so that SDL's own leaves
    // the input method to it; null where SDL's own serves.
    static std::unique_ptr<NativeInputMethod> BeforeVideo();
    virtual ~NativeInputMethod() = default;

    // SDL's video subsystem runs; false when, for the driver it chose, SDL's
    // own serves after all (the object is then dropped).
    virtual bool VideoStarted() = 0;
    virtual void WatchWith(SdlEventWait& wait) = 0;

    // Whether a window that takes text has the keyboard focus, and where
    // its caret lies on the screen.
    virtual void Focus(bool focused) = 0;
    virtual void Caret(const SDL_Rect& screen) = 0;
    // A key pressed or released, with the text SDL made of the press (empty
    // for none): true when the input method took it, so that neither the key
    // nor its text goes further.
    virtual bool Key(const SDL_KeyboardEvent& key, std::string_view text) = 0;
    // Reads what the input method sent, without waiting.
    virtual void Pump() = 0;
    // What it sent since, as SDL would report it for the window
    // `windowId`: SDL_TEXTINPUT and SDL_TEXTEDITING_EXT events (free each
    // with ReleaseEventText, sdl_input.h).
    virtual std::vector<SDL_Event> TakeEvents(Uint32 windowId) = 0;
};

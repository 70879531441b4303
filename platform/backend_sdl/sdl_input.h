// SDL's key, modifier and mouse-button codes in the framework's terms.
#pragma once

#include "platform/core/input.h"

#include <SDL.h>

#include <optional>

// The framework key for an SDL key, or nullopt for keys the framework does
// not use. Letters and digits go by the key's meaning in the current layout
// (so Ctrl+A is 'A' wherever A lies); the numeric keypad's Enter is Return.
std::optional<TKey> KeyFromSdl(SDL_Keycode key);

// Shift, Ctrl and Alt from SDL's modifier bits (either side of each).
TShiftState ShiftFromSdlMods(Uint16 mods);

// ssLeft, ssRight and ssMiddle from an SDL button mask.
TShiftState ShiftFromSdlButtons(Uint32 buttonMask);

// Left, right and middle; nullopt for the extra (back/forward) buttons.
std::optional<TMouseButton> ButtonFromSdl(Uint8 button);

// Frees what SDL allocated for an event once it has been handled: the text
// of an extended composition event (SDL_TEXTEDITING_EXT). Every event taken
// from SDL's queue passes through it.
void ReleaseEventText(const SDL_Event& event);

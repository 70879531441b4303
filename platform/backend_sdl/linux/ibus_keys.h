// A key as SDL reports it, in the terms IBus takes keys in: the X keysym
// (IBus's "keyval"), the evdev key code and the X modifier mask.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string_view>

struct IbusKey {
    std::uint32_t keyval = 0;  // 0: a key IBus has no name for
    std::uint32_t keycode = 0;
    std::uint32_t state = 0;
};

// `text`: what SDL made of the press (its SDL_TEXTINPUT), empty for none;
// the keysym of a key that types one character is that character's.
IbusKey IbusKeyOf(const SDL_KeyboardEvent& key, std::string_view text);

// Keys as SDL reports them, in IBus's terms: the keysym from the text the
// key typed where it typed one, else from the key; X's modifier mask; the
// evdev code.
#include "platform/backend_sdl/linux/ibus_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

SDL_KeyboardEvent Key(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod = KMOD_NONE)
{
    SDL_KeyboardEvent key{};
    key.type = type;
    key.keysym.sym = sym;
    key.keysym.scancode = scancode;
    key.keysym.mod = mod;
    return key;
}

TEST(IbusKeys, KeysAsIbusNamesThem)
{
    const struct {
        const char* what;
        SDL_KeyboardEvent key;
        std::string text;
        IbusKey expected;
    } cases[] = {
        {"n typed", Key(SDL_KEYDOWN, SDLK_n, SDL_SCANCODE_N), "n", {'n', 49, 0}},
        {"n released", Key(SDL_KEYUP, SDLK_n, SDL_SCANCODE_N), "", {'n', 49, 1u << 30}},
        {"Shift+n types N", Key(SDL_KEYDOWN, SDLK_n, SDL_SCANCODE_N, KMOD_LSHIFT), "N", {'N', 49, 1}},
        {"Caps Lock and n, no text", Key(SDL_KEYDOWN, SDLK_n, SDL_SCANCODE_N, KMOD_CAPS), "", {'N', 49, 2}},
        {"Shift+1 types !", Key(SDL_KEYDOWN, SDLK_1, SDL_SCANCODE_1, KMOD_RSHIFT), "!", {'!', 2, 1}},
        {"Ctrl+a types nothing", Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL), "", {'a', 30, 4}},
        {"space", Key(SDL_KEYDOWN, SDLK_SPACE, SDL_SCANCODE_SPACE), " ", {' ', 57, 0}},
        {"é from a layout", Key(SDL_KEYDOWN, SDLK_2, SDL_SCANCODE_2), "é", {0xe9, 3, 0}},
        {"€ from a layout", Key(SDL_KEYDOWN, SDLK_e, SDL_SCANCODE_E, KMOD_RALT), "€", {0x010020ac, 18, 8}},
        {"Return", Key(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN), "", {0xff0d, 28, 0}},
        {"BackSpace", Key(SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE), "", {0xff08, 14, 0}},
        {"Left Shift released", Key(SDL_KEYUP, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT), "", {0xffe1, 42, 1u << 30}},
        {"F12 with Num Lock on", Key(SDL_KEYDOWN, SDLK_F12, SDL_SCANCODE_F12, KMOD_NUM), "", {0xffc9, 88, 16}},
        {"a key IBus has no name for", Key(SDL_KEYDOWN, SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY), "", {0, 0, 0}},
    };
    for (const auto& c : cases) {
        const IbusKey k = IbusKeyOf(c.key, c.text);
        EXPECT_EQ(k.keyval, c.expected.keyval) << c.what;
        EXPECT_EQ(k.keycode, c.expected.keycode) << c.what;
        EXPECT_EQ(k.state, c.expected.state) << c.what;
    }
}

} // namespace

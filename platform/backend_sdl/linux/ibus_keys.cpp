#include "platform/backend_sdl/linux/ibus_keys.h"

#include <utility>

namespace {

// X's modifier bits, and IBus's flag for a release.
constexpr std::uint32_t kShift = 1u << 0;
constexpr std::uint32_t kLock = 1u << 1;
constexpr std::uint32_t kControl = 1u << 2;
constexpr std::uint32_t kMod1 = 1u << 3;  // Alt
constexpr std::uint32_t kMod2 = 1u << 4;  // Num Lock
constexpr std::uint32_t kMod4 = 1u << 6;  // Super
constexpr std::uint32_t kRelease = 1u << 30;

// The keysym of the first character of UTF-8 `text` when it is the whole
// text, else 0.
std::uint32_t KeysymOfText(std::string_view text)
{
    if (text.empty())
        return 0;
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    std::uint32_t cp = 0;
    std::size_t size = 0;
    if (b(0) < 0x80) {
        cp = b(0);
        size = 1;
    } else if ((b(0) & 0xE0) == 0xC0 && text.size() >= 2) {
        cp = (b(0) & 0x1Fu) << 6 | (b(1) & 0x3Fu);
        size = 2;
    } else if ((b(0) & 0xF0) == 0xE0 && text.size() >= 3) {
        cp = (b(0) & 0x0Fu) << 12 | (b(1) & 0x3Fu) << 6 | (b(2) & 0x3Fu);
        size = 3;
    } else if ((b(0) & 0xF8) == 0xF0 && text.size() >= 4) {
        cp = (b(0) & 0x07u) << 18 | (b(1) & 0x3Fu) << 12 | (b(2) & 0x3Fu) << 6 | (b(3) & 0x3Fu);
        size = 4;
    }
    if (size != text.size() || cp < 0x20)
        return 0;
    // Latin-1 keysyms are the characters themselves; the rest of Unicode
    // has keysyms of its own range.
    return cp < 0x100 ? cp : 0x01000000u | cp;
}

std::uint32_t KeysymOfKey(SDL_Keycode sym, bool upper)
{
    static const std::pair<SDL_Keycode, std::uint32_t> named[] = {
        {SDLK_RETURN, 0xff0d},   {SDLK_ESCAPE, 0xff1b},   {SDLK_BACKSPACE, 0xff08}, {SDLK_TAB, 0xff09},
        {SDLK_DELETE, 0xffff},   {SDLK_HOME, 0xff50},     {SDLK_LEFT, 0xff51},      {SDLK_UP, 0xff52},
        {SDLK_RIGHT, 0xff53},    {SDLK_DOWN, 0xff54},     {SDLK_PAGEUP, 0xff55},    {SDLK_PAGEDOWN, 0xff56},
        {SDLK_END, 0xff57},      {SDLK_INSERT, 0xff63},   {SDLK_KP_ENTER, 0xff8d},  {SDLK_LSHIFT, 0xffe1},
        {SDLK_RSHIFT, 0xffe2},   {SDLK_LCTRL, 0xffe3},    {SDLK_RCTRL, 0xffe4},     {SDLK_CAPSLOCK, 0xffe5},
        {SDLK_LALT, 0xffe9},     {SDLK_RALT, 0xffea},     {SDLK_LGUI, 0xffeb},      {SDLK_RGUI, 0xffec},
        {SDLK_MENU, 0xff67},
    };
    for (const auto& [key, keysym] : named)
        if (key == sym)
            return keysym;
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return 0xffbe + static_cast<std::uint32_t>(sym - SDLK_F1);
    if (sym >= 0x20 && sym < 0x7f)
        return upper && sym >= 'a' && sym <= 'z' ? static_cast<std::uint32_t>(sym - 'a' + 'A')
                                                 : static_cast<std::uint32_t>(sym);
    return 0;
}

// Linux's key codes (input-event-codes.h) of SDL's scancodes (USB usage
// ids), for the keys an input method looks at.
std::uint32_t EvdevCodeOf(SDL_Scancode scancode)
{
    static const std::uint8_t letters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                             49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return letters[scancode - SDL_SCANCODE_A];
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0)
        return 2 + static_cast<std::uint32_t>(scancode - SDL_SCANCODE_1);
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10)
        return 59 + static_cast<std::uint32_t>(scancode - SDL_SCANCODE_F1);
    static const std::pair<SDL_Scancode, std::uint32_t> others[] = {
        {SDL_SCANCODE_RETURN, 28},     {SDL_SCANCODE_ESCAPE, 1},        {SDL_SCANCODE_BACKSPACE, 14},
        {SDL_SCANCODE_TAB, 15},        {SDL_SCANCODE_SPACE, 57},        {SDL_SCANCODE_MINUS, 12},
        {SDL_SCANCODE_EQUALS, 13},     {SDL_SCANCODE_LEFTBRACKET, 26},  {SDL_SCANCODE_RIGHTBRACKET, 27},
        {SDL_SCANCODE_BACKSLASH, 43},  {SDL_SCANCODE_SEMICOLON, 39},    {SDL_SCANCODE_APOSTROPHE, 40},
        {SDL_SCANCODE_GRAVE, 41},      {SDL_SCANCODE_COMMA, 51},        {SDL_SCANCODE_PERIOD, 52},
        {SDL_SCANCODE_SLASH, 53},      {SDL_SCANCODE_CAPSLOCK, 58},     {SDL_SCANCODE_F11, 87},
        {SDL_SCANCODE_F12, 88},        {SDL_SCANCODE_INSERT, 110},      {SDL_SCANCODE_HOME, 102},
        {SDL_SCANCODE_PAGEUP, 104},    {SDL_SCANCODE_DELETE, 111},      {SDL_SCANCODE_END, 107},
        {SDL_SCANCODE_PAGEDOWN, 109},  {SDL_SCANCODE_RIGHT, 106},       {SDL_SCANCODE_LEFT, 105},
        {SDL_SCANCODE_DOWN, 108},      {SDL_SCANCODE_UP, 103},          {SDL_SCANCODE_LCTRL, 29},
        {SDL_SCANCODE_LSHIFT, 42},     {SDL_SCANCODE_LALT, 56},         {SDL_SCANCODE_LGUI, 125},
        {SDL_SCANCODE_RCTRL, 97},      {SDL_SCANCODE_RSHIFT, 54},       {SDL_SCANCODE_RALT, 100},
        {SDL_SCANCODE_RGUI, 126},      {SDL_SCANCODE_KP_ENTER, 96},
    };
    for (const auto& [code, evdev] : others)
        if (code == scancode)
            return evdev;
    return 0;
}

}  // namespace

IbusKey IbusKeyOf(const SDL_KeyboardEvent& key, std::string_view text)
{
    const Uint16 mod = key.keysym.mod;
    IbusKey k;
    const std::pair<Uint16, std::uint32_t> mods[] = {{KMOD_SHIFT, kShift}, {KMOD_CAPS, kLock}, {KMOD_CTRL, kControl},
                                                     {KMOD_ALT, kMod1},    {KMOD_NUM, kMod2},  {KMOD_GUI, kMod4}};
    for (const auto& [sdl, x] : mods)
        if (mod & sdl)
            k.state |= x;
    if (key.type == SDL_KEYUP)
        k.state |= kRelease;
    const bool upper = ((mod & KMOD_SHIFT) != 0) != ((mod & KMOD_CAPS) != 0);
    k.keyval = KeysymOfText(text);
    if (k.keyval == 0)
        k.keyval = KeysymOfKey(key.keysym.sym, upper);
    k.keycode = EvdevCodeOf(key.keysym.scancode);
    return k;
}

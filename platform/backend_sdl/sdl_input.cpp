#include "platform/backend_sdl/sdl_input.h"

std::optional<TKey> KeyFromSdl(SDL_Keycode key)
{
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<TKey>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<TKey>('0' + (key - SDLK_0));
    switch (key) {
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_APPLICATION:
    case SDLK_MENU: return VK_APPS;
    case SDLK_F10: return VK_F10;
    default: return std::nullopt;
    }
}

TShiftState ShiftFromSdlMods(Uint16 mods)
{
    TShiftState shift = 0;
    if (mods & KMOD_SHIFT)
        shift |= ssShift;
    if (mods & KMOD_CTRL)
        shift |= ssCtrl;
    if (mods & KMOD_ALT)
        shift |= ssAlt;
    return shift;
}

TShiftState ShiftFromSdlButtons(Uint32 buttonMask)
{
    TShiftState shift = 0;
    if (buttonMask & SDL_BUTTON_LMASK)
        shift |= ssLeft;
    if (buttonMask & SDL_BUTTON_RMASK)
        shift |= ssRight;
    if (buttonMask & SDL_BUTTON_MMASK)
        shift |= ssMiddle;
    return shift;
}

std::optional<TMouseButton> ButtonFromSdl(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return mbLeft;
    case SDL_BUTTON_RIGHT: return mbRight;
    case SDL_BUTTON_MIDDLE: return mbMiddle;
    default: return std::nullopt;
    }
}

void ReleaseEventText(const SDL_Event& event)
{
    if (event.type == SDL_TEXTEDITING_EXT)
        SDL_free(event.editExt.text);
}

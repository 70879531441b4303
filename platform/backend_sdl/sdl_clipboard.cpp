#include "platform/backend_sdl/sdl_clipboard.h"

#include <SDL.h>

std::uint64_t SdlClipboard::RequestText(TextHandler done)
{
    char* text = SDL_GetClipboardText();
    const std::string utf8 = text ? text : "";
    SDL_free(text);
    done(utf8);
    return 0;
}

void SdlClipboard::SetText(const std::string& utf8)
{
    SDL_SetClipboardText(utf8.c_str());
}

std::uint64_t SdlClipboard::AskHasText(HasTextHandler answer)
{
    answer(SDL_HasClipboardText() == SDL_TRUE);
    return 0;
}

#include "platform/backend_sdl/sdl_cursors.h"

namespace {

SDL_SystemCursor SystemCursorFor(TCursor cursor)
{
    switch (cursor) {
    case crIBeam: return SDL_SYSTEM_CURSOR_IBEAM;
    case crSizeNESW: return SDL_SYSTEM_CURSOR_SIZENESW;
    case crSizeNS: return SDL_SYSTEM_CURSOR_SIZENS;
    case crSizeNWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case crSizeWE: return SDL_SYSTEM_CURSOR_SIZEWE;
    case crHandPoint: return SDL_SYSTEM_CURSOR_HAND;
    case crSizeAll: return SDL_SYSTEM_CURSOR_SIZEALL;
    case crNo: return SDL_SYSTEM_CURSOR_NO;
    case crHourGlass: return SDL_SYSTEM_CURSOR_WAIT;
    case crCross: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    default: return SDL_SYSTEM_CURSOR_ARROW;  // crDefault, crArrow and the rest
    }
}

} // namespace

SdlCursors::~SdlCursors()
{
    for (auto& [id, cursor] : cursors_)
        SDL_FreeCursor(cursor);
}

SDL_Cursor* SdlCursors::Get(SDL_SystemCursor id)
{
    if (auto it = cursors_.find(id); it != cursors_.end())
        return it->second;
    SDL_Cursor* cursor = SDL_CreateSystemCursor(id);
    if (cursor)
        cursors_.emplace(id, cursor);
    return cursor;
}

void SdlCursors::Show(TCursor cursor)
{
    if (cursor == crNone) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    if (SDL_Cursor* c = Get(SystemCursorFor(cursor)))
        SDL_SetCursor(c);
    SDL_ShowCursor(SDL_ENABLE);
}

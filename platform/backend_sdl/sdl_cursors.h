// The system cursors the framework's TCursor values stand for. Each SDL
// cursor is made the first time it is asked for and kept until the set
// goes; SDL shows one cursor for the whole application.
#pragma once

#include "platform/core/cursors.h"

#include <SDL.h>

#include <map>

class SdlCursors {
public:
    SdlCursors() = default;
    ~SdlCursors();
    SdlCursors(const SdlCursors&) = delete;
    SdlCursors& operator=(const SdlCursors&) = delete;

    // Shows `cursor`; crNone hides the pointer. A value without a system
    // cursor of its own shows the arrow.
    void Show(TCursor cursor);

private:
    SDL_Cursor* Get(SDL_SystemCursor id);

    std::map<SDL_SystemCursor, SDL_Cursor*> cursors_;  // owned; freed in the destructor
};

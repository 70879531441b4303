// On Windows frames go through SDL's window surface (a GDI bitmap).
#include "platform/backend_sdl/native_presenter.h"

std::unique_ptr<NativePresenter> NativePresenter::For(SDL_Window*) { return nullptr; }

// A program built the way the application is, for the check that SDL's
// headers cannot be reached from outside the SDL backend
// (tests/layers/CMakeLists.txt). With PROBE_INCLUDES_SDL it must not compile.
#ifdef PROBE_INCLUDES_SDL
#include <SDL.h>
#endif

#include "app/startup.h"
#include "app/window_icon.h"
#include "platform/backend_sdl/create_sdl_backend.h"

int main()
{
    TApplication app(CreateSdlBackend());
    app.SetIcon(app::WindowIcon());
    return RunCipherlet(app);
}

// On the web the backend is the page's (web_backend.h): SDL 2.26's own
// emscripten driver draws every window into one canvas, shrinks it to
// nothing when any window closes, and has neither the system clipboard nor
// input methods.
#include "platform/backend_sdl/create_sdl_backend.h"
#include "platform/backend_sdl/web/web_backend.h"

std::unique_ptr<Backend> CreateSdlBackend(const std::string&)
{
    return std::make_unique<WebBackend>();
}

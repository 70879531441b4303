// Cipherlet's entry point: the application on real windows, then start-up.
// The process ends with exit code 0 in every case, as start-up does.
#include "app/startup.h"
#include "app/window_icon.h"
#include "platform/backend_sdl/create_sdl_backend.h"

#include <cstdio>
#include <exception>
#include <memory>

int main()
{
    std::unique_ptr<TApplication> application;
    try {
        application = std::make_unique<TApplication>(CreateSdlBackend());
        application->SetIcon(app::WindowIcon());
    } catch (const std::exception& e) {
        // Without a display there is no window to show a message in.
        std::fprintf(stderr, "cipherlet: cannot start the user interface: %s\n", e.what());
        return 0;
    }
    return RunCipherlet(*application);
}

#include "app/open_application.h"

#include "app/window_icon.h"
#include "platform/graphics/first_frame_cache.h"
#include "platform/backend_sdl/create_sdl_backend.h"

namespace app {

std::unique_ptr<TApplication> OpenApplication(const std::string& applicationId)
{
    auto application = std::make_unique<TApplication>(CreateSdlBackend(applicationId), gfx::OpenFirstFrameCache());
    application->SetIcon(WindowIcon());
    return application;
}

}  // namespace app

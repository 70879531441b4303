#include "platform/vcl/app_services.h"

#include "platform/backend/backend.h"
#include "platform/core/scaling.h"

#include <algorithm>

namespace {

// The application object, seen as the services it provides, while it exists.
AppServices* current = nullptr;

}  // namespace

AppServices* AppServices::Current()
{
    return current;
}

void AppServices::SetCurrent(AppServices* services)
{
    current = services;
}

int AppServices::Scale()
{
    return std::clamp(GetBackend().Scale(), 1, 4);
}

TRect AppServices::ScreenRect()
{
    return scaling::ToFormsInside(GetBackend().ScreenRect(), Scale());
}

TRect AppServices::WorkArea()
{
    const Backend& backend = GetBackend();
    return scaling::ToFormsInside(backend.WorkArea().value_or(backend.ScreenRect()), Scale());
}

TPoint AppServices::CursorPos()
{
    return scaling::ToForms(GetBackend().CursorPos(), Scale());
}

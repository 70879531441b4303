#include "platform/vcl/app_services.h"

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

#include "platform/backend_sdl/wayland/wayland_environment.h"

namespace {

bool IsSet(const std::optional<std::string_view>& value)
{
    return value && !value->empty();
}

bool IsAbsolute(const std::optional<std::string_view>& value)
{
    return value && !value->empty() && value->front() == '/';
}

}  // namespace

bool WaylandCanBeReached(const WaylandEnvironment& environment)
{
    return IsSet(environment.waylandSocket) || IsAbsolute(environment.waylandDisplay) ||
           IsAbsolute(environment.runtimeDir);
}

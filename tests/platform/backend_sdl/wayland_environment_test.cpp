// Whether libwayland could connect, judged from the environment alone.
#include "platform/backend_sdl/wayland/wayland_environment.h"

#include <gtest/gtest.h>

namespace {

TEST(WaylandCanBeReached, NeedsASocketAnAbsoluteDisplayOrAnAbsoluteRuntimeFolder)
{
    const std::nullopt_t unset = std::nullopt;
    const struct {
        const char* what;
        WaylandEnvironment environment;
        bool reachable;
    } cases[] = {
        {"nothing set", {unset, unset, unset}, false},
        {"a display name alone", {unset, "wayland-0", unset}, false},
        {"a display name in a runtime folder", {unset, "wayland-0", "/run/user/1000"}, true},
        {"the default name in a runtime folder", {unset, unset, "/run/user/1000"}, true},
        {"a relative runtime folder", {unset, "wayland-0", "run/user/1000"}, false},
        {"an empty runtime folder", {unset, "wayland-0", ""}, false},
        {"an absolute display path", {unset, "/tmp/wayland-1", unset}, true},
        {"an empty display name", {unset, "", unset}, false},
        {"an inherited socket", {"5", unset, unset}, true},
        {"an empty socket variable", {"", unset, unset}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WaylandCanBeReached(c.environment), c.reachable) << c.what;
}

}  // namespace

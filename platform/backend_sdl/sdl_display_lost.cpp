#include "platform/backend_sdl/sdl_display_lost.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

void EndForLostDisplay(const std::string& display, const std::string& reason)
{
    std::fprintf(stderr, "%s: lost the connection to the %s: %s\n", program_invocation_short_name, display.c_str(),
                 reason.c_str());
    std::exit(1);
}

// Windows' libraries need nothing from the environment to open the display.
#include "platform/backend_sdl/display_opening_environment.h"

DisplayOpeningEnvironment::DisplayOpeningEnvironment() = default;
DisplayOpeningEnvironment::~DisplayOpeningEnvironment() = default;

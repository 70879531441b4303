// A fontconfig character set as the finder seam's coverage.
#pragma once

#include "platform/graphics/font_coverage.h"

#include <fontconfig/fontconfig.h>

namespace gfx {

FontCoverage CoverageOf(const FcCharSet* charset);

}  // namespace gfx

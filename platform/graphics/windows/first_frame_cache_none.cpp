// No first frames are kept on Windows yet: every start decodes and renders.
#include "platform/graphics/first_frame_cache.h"

namespace gfx {

std::unique_ptr<FirstFrameCache> OpenFirstFrameCache() { return nullptr; }
void SaveFirstFrameCache(const FirstFrameCache&) {}

}  // namespace gfx

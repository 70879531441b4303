// No first frames are kept in a browser: the page has no file of the
// user's own to keep them in, and its fonts and pictures come with it.
#include "platform/graphics/first_frame_cache.h"

namespace gfx {

std::unique_ptr<FirstFrameCache> OpenFirstFrameCache() { return nullptr; }
void SaveFirstFrameCache(const FirstFrameCache&) {}

}  // namespace gfx

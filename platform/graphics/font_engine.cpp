#include "platform/graphics/font_engine.h"

namespace gfx {

FontEngine::FontEngine() = default;
FontEngine::~FontEngine() = default;

const Font& FontEngine::Get(const FontRequest& request)
{
    auto it = fonts_.find(request);
    if (it == fonts_.end())
        it = fonts_.emplace(request, std::make_unique<Font>(request, faces_, matcher_.Match(request))).first;
    return *it->second;
}

}  // namespace gfx

#include "platform/graphics/font_engine.h"

#include <iostream>

namespace gfx {

FontEngine::FontEngine(std::ostream& warnings) : FontEngine(warnings, MakeFontFinder()) {}
FontEngine::FontEngine(std::ostream& warnings, std::unique_ptr<FontFinder> finder)
    : finder_(std::move(finder)), warnings_(warnings)
{
}
FontEngine::FontEngine() : FontEngine(std::cerr) {}
FontEngine::~FontEngine() = default;

const Font& FontEngine::Get(const FontRequest& request)
{
    auto it = fonts_.find(request);
    if (it == fonts_.end()) {
        std::shared_ptr<const FaceCandidates>& candidates = matches_[{request.name, request.bold, request.italic}];
        if (!candidates)
            candidates = finder_->Find(request);
        it = fonts_.emplace(request, std::make_unique<Font>(request, faces_, candidates, kept_)).first;
        if (!reported_.contains(request.name)) {
            const std::string note = finder_->MissingFaceNote(request, it->second->MainFamily());
            if (!note.empty()) {
                reported_.insert(request.name);
                warnings_ << note << std::endl;
            }
        }
    }
    return *it->second;
}

}  // namespace gfx

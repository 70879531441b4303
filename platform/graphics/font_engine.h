// Owns the font machinery (FreeType, fontconfig, opened faces) and hands
// out fonts by description, each resolved once and kept. One engine per
// application; everything it hands out lives as long as it does.
#pragma once

#include "platform/graphics/font.h"
#include "platform/graphics/font_face.h"
#include "platform/graphics/font_matcher.h"
#include "platform/graphics/font_request.h"

#include <map>
#include <memory>

namespace gfx {

class FontEngine {
public:
    FontEngine();  // throws Exception when FreeType or fontconfig cannot start
    ~FontEngine();
    FontEngine(const FontEngine&) = delete;
    FontEngine& operator=(const FontEngine&) = delete;

    const Font& Get(const FontRequest& request);

private:
    // Declared in this order so that fonts go before the faces and the
    // fontconfig setup they use.
    FaceCache faces_;
    FontMatcher matcher_;
    std::map<FontRequest, std::unique_ptr<Font>> fonts_;
};

}  // namespace gfx

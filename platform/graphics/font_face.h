// FreeType faces opened once per file and face index and shared by every
// font that uses them. FreeType itself starts with the first face: a start
// whose glyphs were all kept from an earlier run never touches it.
#pragma once

#include "platform/graphics/font_file_stream.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace gfx {

struct FontFace {
    FT_Face face = nullptr;
    std::string family;  // the face's own family name, e.g. "AR PL UMing CN"
    std::string file;
    int index = 0;
    std::unique_ptr<FontFileStream> stream;  // what FreeType reads the face from
};

class FaceCache {
public:
    FaceCache() = default;
    ~FaceCache();
    FaceCache(const FaceCache&) = delete;
    FaceCache& operator=(const FaceCache&) = delete;

    // Started on first use; throws Exception when FreeType cannot start.
    FT_Library Library();
    // The opened face, or nullptr when the file cannot be read as a font
    // or FreeType cannot start (the failure is remembered, not retried).
    FontFace* Open(const std::string& file, int index);

private:
    FT_Library library_ = nullptr;
    std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> faces_;
};

}  // namespace gfx

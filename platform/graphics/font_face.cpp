#include "platform/graphics/font_face.h"

#include "platform/text/exception.h"

namespace gfx {

FaceCache::FaceCache()
{
    if (FT_Init_FreeType(&library_) != 0)
        throw Exception("cannot start the FreeType font library");
}

FaceCache::~FaceCache()
{
    for (auto& [key, face] : faces_) {
        if (face)
            FT_Done_Face(face->face);
    }
    FT_Done_FreeType(library_);
}

FontFace* FaceCache::Open(const std::string& file, int index)
{
    auto [it, inserted] = faces_.try_emplace({file, index});
    if (inserted) {
        std::unique_ptr<FontFileStream> stream = FontFileStream::Open(file);
        FT_Face face = nullptr;
        if (stream) {
            FT_Open_Args args = stream->Args();
            if (FT_Open_Face(library_, &args, index, &face) == 0)
                it->second = std::make_unique<FontFace>(
                    FontFace{face, face->family_name ? face->family_name : "", file, index, std::move(stream)});
        }
    }
    return it->second.get();
}

}  // namespace gfx

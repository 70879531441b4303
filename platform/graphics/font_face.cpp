#include "platform/graphics/font_face.h"

#include "platform/text/exception.h"

namespace gfx {

FaceCache::~FaceCache()
{
    for (auto& [key, face] : faces_) {
        if (face)
            FT_Done_Face(face->face);
    }
    if (library_)
        FT_Done_FreeType(library_);
}

FT_Library FaceCache::Library()
{
    if (!library_ && FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        throw Exception("cannot start the FreeType font library");
    }
    return library_;
}

FontFace* FaceCache::Open(const std::string& file, int index)
{
    auto [it, inserted] = faces_.try_emplace({file, index});
    if (inserted) {
        std::unique_ptr<FontFileStream> stream = FontFileStream::Open(file);
        FT_Face face = nullptr;
        FT_Library library = nullptr;
        try {
            library = Library();
        } catch (const Exception&) {
            stream.reset();  // no face without FreeType
        }
        if (stream) {
            FT_Open_Args args = stream->Args();
            if (FT_Open_Face(library, &args, index, &face) == 0)
                it->second = std::make_unique<FontFace>(
                    FontFace{face, face->family_name ? face->family_name : "", file, index, std::move(stream)});
        }
    }
    return it->second.get();
}

}  // namespace gfx

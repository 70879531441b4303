// The faces of the web version: files the page brings with it, in the
// program's own file system under /fonts (tools/web.sh puts them there).
// The Song names go to the captions' cut of AR PL UMing, with its bitmap
// strikes; everything else, and any character that cut lacks, to a cut of
// DejaVu Sans with the European scripts; a character neither has, to the
// whole of AR PL UMing, then of DejaVu Sans, which the site keeps in pieces
// fetched as they are read (font_file_stream_web.cpp).
#pragma once

#include "platform/graphics/font_finder.h"

#include <string>

namespace gfx {

class WebFontFinder : public FontFinder {
public:
    explicit WebFontFinder(std::string folder = "/fonts");

    std::shared_ptr<const FaceCandidates> Find(const FontRequest& request) override;
    std::string MissingFaceNote(const FontRequest& request, const std::string* mainFamily) const override;

private:
    std::string folder_;
};

}  // namespace gfx

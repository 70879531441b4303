// Pictures decoded from bytes that never change (a program's embedded
// resources), each decoded once and shared: two forms read from one
// description, or a form and its ancestor's, show the same pixels and the
// same versions for high-density screens.
#pragma once

#include "platform/vcl/picture.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>

class PictureCache {
public:
    // A copy of the JPEG picture of `bytes`, decoded on the first request
    // (TJPEGImage::FromBytes, with its errors). The bytes are known by their
    // address: they must stay in place, unchanged, as long as the cache.
    std::unique_ptr<TJPEGImage> Jpeg(std::span<const std::uint8_t> bytes, const std::string& what,
                                     ScaledPictureSource scaled);

    // Pictures decoded from now on take their pixels from `kept` where an
    // earlier run kept them, and keep theirs there (null: none). `kept`
    // must outlive the cache's pictures.
    void KeepIn(gfx::FirstFrameCache* kept) { kept_ = kept; }

private:
    gfx::FirstFrameCache* kept_ = nullptr;
    std::map<std::pair<const std::uint8_t*, std::size_t>, std::unique_ptr<TJPEGImage>> decoded_;
};

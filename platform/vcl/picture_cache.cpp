#include "platform/vcl/picture_cache.h"

std::unique_ptr<TJPEGImage> PictureCache::Jpeg(std::span<const std::uint8_t> bytes, const std::string& what,
                                               ScaledPictureSource scaled)
{
    const auto key = std::make_pair(bytes.data(), bytes.size());
    auto it = decoded_.find(key);
    if (it == decoded_.end())
        it = decoded_.emplace(key, TJPEGImage::FromBytes(bytes, what, std::move(scaled), kept_)).first;
    // A copy shares the decoded pixels and versions.
    return std::make_unique<TJPEGImage>(*it->second);
}

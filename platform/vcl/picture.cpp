#include "platform/vcl/picture.h"

#include "platform/graphics/bitmap_enlarge.h"
#include "platform/graphics/jpeg_image.h"
#include "platform/text/exception.h"

std::unique_ptr<TJPEGImage> TJPEGImage::FromBytes(std::span<const std::uint8_t> bytes, const std::string& what,
                                                  ScaledPictureSource scaled)
{
    try {
        auto pixels = std::make_shared<const gfx::Bitmap>(gfx::DecodeJpeg(bytes));
        auto copy = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
        return std::make_unique<TJPEGImage>(std::move(copy), std::move(pixels), std::move(scaled));
    } catch (const Exception& e) {
        throw Exception("Picture " + what + " cannot be read: " + e.Message);
    }
}

TJPEGImage::TJPEGImage(std::shared_ptr<const std::vector<std::uint8_t>> bytes, std::shared_ptr<const gfx::Bitmap> pixels,
                       ScaledPictureSource scaled)
    : bytes_(std::move(bytes)), pixels_(std::move(pixels)), versions_(std::make_shared<Versions>())
{
    versions_->source = std::move(scaled);
}

std::optional<gfx::Bitmap> TJPEGImage::DrawnVersion(int scale) const
{
    if (!versions_->source)
        return std::nullopt;
    const auto bytes = versions_->source(scale);
    if (!bytes)
        return std::nullopt;
    try {
        gfx::Bitmap drawn = gfx::DecodeJpeg(*bytes);
        // One of another size would put the frame's pieces out of place.
        if (drawn.width == Width() * scale && drawn.height == Height() * scale)
            return drawn;
    } catch (const Exception&) {
        // An unreadable version: the picture itself, enlarged, serves.
    }
    return std::nullopt;
}

const gfx::Bitmap& TJPEGImage::PixelsAtScale(int scale) const
{
    if (scale <= 1)
        return *pixels_;
    auto& made = versions_->made;
    if (const auto it = made.find(scale); it != made.end())
        return it->second;
    // Drawn at this scale, else drawn at the largest scale that divides it
    // and enlarged from there, else the picture itself enlarged.
    for (int drawnAt = scale; drawnAt > 1; --drawnAt) {
        if (scale % drawnAt != 0)
            continue;
        if (auto drawn = DrawnVersion(drawnAt))
            return made.emplace(scale, gfx::EnlargeSmoothly(*drawn, scale / drawnAt)).first->second;
    }
    return made.emplace(scale, gfx::EnlargeSmoothly(*pixels_, scale)).first->second;
}

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic)
{
    graphic_ = std::move(graphic);
    if (OnChange)
        OnChange();
}

void TPicture::Assign(const TPicture& source)
{
    if (&source == this)
        return;
    SetGraphic(source.graphic_ ? source.graphic_->Clone() : nullptr);
}

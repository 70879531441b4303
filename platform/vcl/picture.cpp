#include "platform/vcl/picture.h"

#include "platform/graphics/bitmap_enlarge.h"
#include "platform/graphics/jpeg_image.h"
#include "platform/text/exception.h"

std::unique_ptr<TJPEGImage> TJPEGImage::FromBytes(std::span<const std::uint8_t> bytes, const std::string& what,
                                                  ScaledPictureSource scaled, gfx::FirstFrameCache* kept)
{
    auto shared = std::make_shared<Shared>();
    shared->source = std::move(scaled);
    shared->kept = kept;
    if (const auto size = kept ? kept->SizeOf(bytes) : std::nullopt) {
        // These very bytes were read before: their versions come from the
        // cache, or are decoded when first drawn.
        shared->width = size->width;
        shared->height = size->height;
    } else {
        try {
            auto pixels = std::make_shared<const gfx::Bitmap>(gfx::DecodeJpeg(bytes));
            shared->width = pixels->width;
            shared->height = pixels->height;
            shared->made.emplace(1, std::move(pixels));
            if (kept)
                kept->KeepSize(bytes, {shared->width, shared->height});
        } catch (const Exception& e) {
            throw Exception("Picture " + what + " cannot be read: " + e.Message);
        }
    }
    shared->bytes.assign(bytes.begin(), bytes.end());
    return std::unique_ptr<TJPEGImage>(new TJPEGImage(std::move(shared)));
}

std::unique_ptr<TJPEGImage> TJPEGImage::FromPixels(gfx::Bitmap pixels)
{
    auto shared = std::make_shared<Shared>();
    shared->width = pixels.width;
    shared->height = pixels.height;
    shared->made.emplace(1, std::make_shared<const gfx::Bitmap>(std::move(pixels)));
    return std::unique_ptr<TJPEGImage>(new TJPEGImage(std::move(shared)));
}

std::optional<gfx::Bitmap> TJPEGImage::DrawnVersion(int scale) const
{
    if (!shared_->source)
        return std::nullopt;
    const auto bytes = shared_->source(scale);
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

gfx::Bitmap TJPEGImage::Make(int scale) const
{
    if (scale <= 1) {
        try {
            return gfx::DecodeJpeg(shared_->bytes);
        } catch (const Exception&) {
            // Read fine in an earlier run: only a damaged build gets here.
            return gfx::Bitmap(Width(), Height());
        }
    }
    // Drawn at this scale, else drawn at the largest scale that divides it
    // and enlarged from there, else the picture itself enlarged.
    for (int drawnAt = scale; drawnAt > 1; --drawnAt) {
        if (scale % drawnAt != 0)
            continue;
        if (auto drawn = DrawnVersion(drawnAt))
            return drawnAt == scale ? std::move(*drawn) : gfx::EnlargeSmoothly(*drawn, scale / drawnAt);
    }
    return gfx::EnlargeSmoothly(PixelsAtScale(1), scale);
}

const gfx::Bitmap& TJPEGImage::PixelsAtScale(int scale) const
{
    scale = std::max(scale, 1);
    Shared& s = *shared_;
    const auto made = s.made.find(scale);
    // Each version goes to the cache the first time it is drawn.
    const unsigned bit = scale < 32 ? 1u << scale : 0;
    const bool offer = s.kept && bit && !(s.offered & bit);
    if (made != s.made.end() && !offer)
        return *made->second;
    std::shared_ptr<const gfx::Bitmap> pixels = made != s.made.end() ? made->second : nullptr;
    if (!pixels && s.kept)
        pixels = s.kept->PixelsOf(s.bytes, scale);
    if (!pixels)
        pixels = std::make_shared<const gfx::Bitmap>(Make(scale));
    if (offer) {
        s.offered |= bit;
        s.kept->KeepPixels(s.bytes, {Width(), Height()}, scale, pixels);
    }
    return *(s.made[scale] = std::move(pixels));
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

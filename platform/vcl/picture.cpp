#include "platform/vcl/picture.h"

#include "platform/graphics/jpeg_image.h"
#include "platform/text/exception.h"

std::unique_ptr<TJPEGImage> TJPEGImage::FromBytes(std::span<const std::uint8_t> bytes, const std::string& what)
{
    try {
        auto pixels = std::make_shared<const gfx::Bitmap>(gfx::DecodeJpeg(bytes));
        auto copy = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
        return std::make_unique<TJPEGImage>(std::move(copy), std::move(pixels));
    } catch (const Exception& e) {
        throw Exception("Picture " + what + " cannot be read: " + e.Message);
    }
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

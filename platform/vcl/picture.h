// TPicture holds one graphic; TJPEGImage is the only kind the forms use.
// A JPEG keeps its encoded bytes and its decoded pixels, shared between
// copies, so copying a picture is cheap.
#pragma once

#include "platform/graphics/bitmap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class TGraphic {
public:
    virtual ~TGraphic() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual const gfx::Bitmap& Pixels() const = 0;
    virtual std::unique_ptr<TGraphic> Clone() const = 0;
};

class TJPEGImage : public TGraphic {
public:
    // Decodes `bytes`; throws Exception naming `what` when they are not a
    // readable JPEG.
    static std::unique_ptr<TJPEGImage> FromBytes(std::span<const std::uint8_t> bytes, const std::string& what);

    int Width() const override { return pixels_->width; }
    int Height() const override { return pixels_->height; }
    const gfx::Bitmap& Pixels() const override { return *pixels_; }
    std::span<const std::uint8_t> Bytes() const { return *bytes_; }
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TJPEGImage>(*this); }

    TJPEGImage(std::shared_ptr<const std::vector<std::uint8_t>> bytes, std::shared_ptr<const gfx::Bitmap> pixels)
        : bytes_(std::move(bytes)), pixels_(std::move(pixels))
    {
    }

private:
    std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
    std::shared_ptr<const gfx::Bitmap> pixels_;
};

class TPicture {
public:
    TPicture() = default;
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    const TGraphic* Graphic() const { return graphic_.get(); }
    void SetGraphic(std::unique_ptr<TGraphic> graphic);
    // Takes a copy of `source`'s graphic (or none).
    void Assign(const TPicture& source);
    int Width() const { return graphic_ ? graphic_->Width() : 0; }
    int Height() const { return graphic_ ? graphic_->Height() : 0; }
    bool Empty() const { return !graphic_; }

    std::function<void()> OnChange;

private:
    std::unique_ptr<TGraphic> graphic_;
};

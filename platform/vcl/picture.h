// TPicture holds one graphic; TJPEGImage is the only kind the forms use.
// A JPEG keeps its encoded bytes and its decoded pixels, shared between
// copies, so copying a picture is cheap.
//
// On a high-density screen a graphic shows a version of itself made for the
// screen's scale: one drawn at that scale where its source has it (a
// resource "name@2x" beside "name"), else one drawn at a scale that divides
// it, or the picture itself, enlarged smoothly. Versions are made once and
// shared between copies.
#pragma once

#include "platform/graphics/bitmap.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class TGraphic {
public:
    virtual ~TGraphic() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual const gfx::Bitmap& Pixels() const = 0;
    // The pixels for a canvas at `scale` (1 to 4): Width() x scale wide.
    virtual const gfx::Bitmap& PixelsAtScale(int scale) const = 0;
    virtual std::unique_ptr<TGraphic> Clone() const = 0;
};

// Finds the bytes of a picture's version drawn at a scale above 1; nullopt
// when there is none.
using ScaledPictureSource = std::function<std::optional<std::span<const std::uint8_t>>(int scale)>;

class TJPEGImage : public TGraphic {
public:
    // Decodes `bytes`; throws Exception naming `what` when they are not a
    // readable JPEG.
    // `scaled` finds versions drawn for high-density screens; without it
    // the picture is enlarged there.
    static std::unique_ptr<TJPEGImage> FromBytes(std::span<const std::uint8_t> bytes, const std::string& what,
                                                 ScaledPictureSource scaled = {});

    int Width() const override { return pixels_->width; }
    int Height() const override { return pixels_->height; }
    const gfx::Bitmap& Pixels() const override { return *pixels_; }
    const gfx::Bitmap& PixelsAtScale(int scale) const override;
    std::span<const std::uint8_t> Bytes() const { return *bytes_; }
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TJPEGImage>(*this); }

    TJPEGImage(std::shared_ptr<const std::vector<std::uint8_t>> bytes, std::shared_ptr<const gfx::Bitmap> pixels,
               ScaledPictureSource scaled = {});

private:
    // The versions for higher scales, made on first use.
    struct Versions {
        ScaledPictureSource source;
        std::map<int, gfx::Bitmap> made;
    };

    // The version drawn at exactly `scale`, if the source has a readable
    // one of the right size.
    std::optional<gfx::Bitmap> DrawnVersion(int scale) const;

    std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
    std::shared_ptr<const gfx::Bitmap> pixels_;
    std::shared_ptr<Versions> versions_;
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

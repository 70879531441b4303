// TPicture holds one graphic; TJPEGImage is the only kind the forms use.
// A JPEG keeps its encoded bytes and its decoded pixels, shared between
// copies, so copying a picture is cheap. With a first-frame cache, the
// pixels an earlier run kept of each version are taken from there instead
// of being decoded, and those worked out here are kept there.
//
// On a high-density screen a graphic shows a version of itself made for the
// screen's scale: one drawn at that scale where its source has it (a
// resource "name@2x" beside "name"), else one drawn at a scale that divides
// it, or the picture itself, enlarged smoothly. Versions are made once and
// shared between copies.
#pragma once

#include "platform/graphics/bitmap.h"
#include "platform/graphics/first_frame_cache.h"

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
    // Decodes `bytes` (unless `kept` knows them); throws Exception naming
    // `what` when they are not a readable JPEG.
    // `scaled` finds versions drawn for high-density screens; without it
    // the picture is enlarged there. `kept` must outlive the picture.
    static std::unique_ptr<TJPEGImage> FromBytes(std::span<const std::uint8_t> bytes, const std::string& what,
                                                 ScaledPictureSource scaled = {},
                                                 gfx::FirstFrameCache* kept = nullptr);

    // A picture of these pixels, without bytes or other versions.
    static std::unique_ptr<TJPEGImage> FromPixels(gfx::Bitmap pixels);

    int Width() const override { return shared_->width; }
    int Height() const override { return shared_->height; }
    const gfx::Bitmap& Pixels() const override { return PixelsAtScale(1); }
    const gfx::Bitmap& PixelsAtScale(int scale) const override;
    std::span<const std::uint8_t> Bytes() const { return shared_->bytes; }
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TJPEGImage>(*this); }

private:
    // What copies share: the bytes, the size and every version made so
    // far (scale 1 included), each made on first use.
    struct Shared {
        std::vector<std::uint8_t> bytes;
        int width = 0;
        int height = 0;
        ScaledPictureSource source;
        gfx::FirstFrameCache* kept = nullptr;
        std::map<int, std::shared_ptr<const gfx::Bitmap>> made;
        unsigned offered = 0;  // bit n: the version at scale n went to the cache
    };

    explicit TJPEGImage(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
    // The version at `scale`, worked out.
    gfx::Bitmap Make(int scale) const;
    // The version drawn at exactly `scale`, if the source has a readable
    // one of the right size.
    std::optional<gfx::Bitmap> DrawnVersion(int scale) const;

    std::shared_ptr<Shared> shared_;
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

// What the first frame of an earlier run cost the most to make, kept in a
// file so that an unchanged start neither decodes the frame's pictures nor
// renders its glyphs: each picture's pixels at the scale it was shown, each
// font's metrics and the glyphs drawn from its first face. An entry counts
// only while what made it is unchanged: the build (the whole file is
// dropped for another), the picture's bytes (known by a hash of them), the
// font request and the face file (its stamp: size and change times) and,
// through the requests' sizes and the pictures' scales, the scale.
//
// The file is checked as a whole before anything in it is used: the
// build, a checksum of everything after it and every length and count
// against what is left. Anything short, damaged, from another build or not
// the user's own is ignored and, since every entry then misses, written
// anew. A run writes the file once (Save), after its first frame, and only
// when that frame needed something the file did not hold; it writes what
// the run used, so entries nobody draws any more drop out.
#pragma once

#include "platform/graphics/bitmap.h"
#include "platform/graphics/font_request.h"
#include "platform/graphics/glyph.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

namespace gfx {

// A font's line metrics as Font works them out from its main face.
struct FontMetrics {
    int pixelSize = 0;
    int ascent = 0;
    int descent = 0;
    int underlineOffset = 0;
    int underlineThickness = 0;
    int strikeOutRise = 0;
    std::string family;  // the main face's own family name

    friend bool operator==(const FontMetrics&, const FontMetrics&) = default;
};

class FirstFrameCache {
public:
    // What tells a file's state apart (for font files); equal strings for
    // an unchanged file.
    using Stamp = std::function<std::string(const std::string& path)>;
    // Reads and checks `contents` (the bytes of `file`; empty for none),
    // made by a build that `build` tells from others.
    FirstFrameCache(std::string file, std::string_view contents, std::string build, Stamp stamp);

    const std::string& File() const { return file_; }

    // The size and the kept pixels at `scale` of the picture whose bytes
    // at scale 1 are `bytes`; nullopt and null when not kept.
    struct PictureSize {
        int width = 0;
        int height = 0;
    };
    std::optional<PictureSize> SizeOf(std::span<const std::uint8_t> bytes);
    // Keeps a picture's size, for one that is decoded but not drawn.
    void KeepSize(std::span<const std::uint8_t> bytes, PictureSize size);
    // The pixels are shared with the pictures that show them.
    std::shared_ptr<const Bitmap> PixelsOf(std::span<const std::uint8_t> bytes, int scale);
    void KeepPixels(std::span<const std::uint8_t> bytes, PictureSize size, int scale,
                    std::shared_ptr<const Bitmap> pixels);

    // A font's metrics and glyphs, by its request and its first face.
    const FontMetrics* MetricsOf(const FontRequest& request, const std::string& file, int index);
    void KeepMetrics(const FontRequest& request, const std::string& file, int index, const FontMetrics& metrics);
    // The glyph's `face` is null: the face was not opened for it.
    const Glyph* GlyphOf(const FontRequest& request, const std::string& file, int index, char32_t c);
    void KeepGlyph(const FontRequest& request, const std::string& file, int index, char32_t c, const Glyph& glyph);

    // Whether anything asked for was not kept (and Contents() would differ).
    bool Missed() const { return missed_; }
    // The file's bytes for what this run used and kept.
    std::string Contents() const;

    // Whether `contents` held a whole, well-formed file of this build.
    bool WasRead() const { return read_; }

    // After the first frame (and Save): lets go of every entry and keeps
    // nothing more; everything asked for from then on is not kept.
    void Finish();

private:
    // Hash and size of the bytes, scale (0: the size alone, no pixels).
    using PictureKey = std::tuple<std::uint64_t, std::size_t, int>;
    struct Picture {
        PictureSize size;
        std::shared_ptr<const Bitmap> pixels;
    };
    using FontKey = std::tuple<FontRequest, std::string, int>;  // request, face file and index
    struct Font {
        std::string stamp;  // the face file's
        FontMetrics metrics;
        std::map<char32_t, Glyph> glyphs;
    };
    struct Entries {
        std::map<PictureKey, Picture> pictures;
        std::map<FontKey, Font> fonts;
    };

    bool Parse(std::string_view contents);
    const std::string& StampOf(const std::string& file);
    // The font's entry in what this run keeps, taken from the file the
    // first time it is asked for when still current there; null when
    // neither has it.
    Font* UsedFont(const FontKey& key);

    std::string file_;
    std::string build_;
    Stamp stamp_;
    std::map<std::string, std::string> stamps_;  // asked once per file
    Entries kept_;  // from the file
    Entries used_;  // what this run used: the file's next contents
    bool missed_ = false;
    bool read_ = false;
    bool finished_ = false;
};

// The platform's file of kept first frames, read now, and the writing of
// it (defined by the platform's folder; where there is none, nothing is
// kept). SaveFirstFrameCache writes it when the run missed something.
std::unique_ptr<FirstFrameCache> OpenFirstFrameCache();
void SaveFirstFrameCache(const FirstFrameCache& cache);

}  // namespace gfx

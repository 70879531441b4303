#include "platform/graphics/jpeg_image.h"

#include "platform/graphics/jpeg_run.h"
#include "platform/text/exception.h"

#include <bit>
#include <string>

namespace gfx {

namespace {

// Refuses pictures whose pixels would not fit in a sane amount of memory.
constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 26;

// Plain data only while libjpeg works (jpeg_run.h): fills `out`, which the
// caller owns. Returns false with `errors.message` set on failure.
bool Decode(std::span<const std::uint8_t> bytes, Bitmap& out, JpegErrors& errors)
{
    return ReadJpeg(bytes, errors, [&](jpeg_decompress_struct& info) {
        // In memory B, G, R, A is the native 0xAARRGGBB of a little-endian uint32.
        static_assert(std::endian::native == std::endian::little, "pixel byte order assumes little-endian");
        info.out_color_space = JCS_EXT_BGRA;
        jpeg_start_decompress(&info);
        const std::uint64_t pixels = std::uint64_t{info.output_width} * info.output_height;
        if (pixels > kMaxPixels) {
            std::snprintf(errors.message, sizeof errors.message, "picture too large (%u x %u)", info.output_width,
                          info.output_height);
            return false;
        }
        out = Bitmap(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = reinterpret_cast<JSAMPROW>(&out.At(0, static_cast<int>(info.output_scanline)));
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        return true;
    });
}

}  // namespace

Bitmap DecodeJpeg(std::span<const std::uint8_t> bytes)
{
    if (bytes.empty())
        throw Exception("JPEG picture cannot be decoded: no data");
    Bitmap result;
    JpegErrors errors;
    if (!Decode(bytes, result, errors))
        throw Exception(std::string("JPEG picture cannot be decoded: ") + errors.message);
    return result;
}

}  // namespace gfx

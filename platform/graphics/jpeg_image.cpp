#include "platform/graphics/jpeg_image.h"

#include "platform/text/exception.h"

#include <bit>
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE
#include <jpeglib.h>
#include <string>

namespace gfx {

namespace {

// Refuses pictures whose pixels would not fit in a sane amount of memory.
constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 26;

struct ErrorManager {
    jpeg_error_mgr base;  // first, so the library's pointer is also ours
    std::jmp_buf resume;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg's default ends the process; jump back to the decoder instead.
[[noreturn]] void OnError(j_common_ptr info)
{
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->resume, 1);
}

// Warnings (level -1) mean damaged data: treat them as errors. Trace
// messages are dropped. Nothing reaches stderr.
void OnMessage(j_common_ptr info, int level)
{
    if (level < 0)
        OnError(info);
}

// No object with a destructor may live between setjmp and the longjmp that
// comes back to it, so the decoding happens here with plain data only and
// fills `out`, which the caller owns. Returns false with `errors.message`
// set on failure.
bool Decode(std::span<const std::uint8_t> bytes, Bitmap& out, ErrorManager& errors)
{
    jpeg_decompress_struct info;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.emit_message = OnMessage;
    if (setjmp(errors.resume) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // In memory B, G, R, A is the native 0xAARRGGBB of a little-endian uint32.
    static_assert(std::endian::native == std::endian::little, "pixel byte order assumes little-endian");
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    const std::uint64_t pixels = std::uint64_t{info.output_width} * info.output_height;
    if (pixels > kMaxPixels) {
        std::snprintf(errors.message, sizeof errors.message, "picture too large (%u x %u)", info.output_width,
                      info.output_height);
        jpeg_destroy_decompress(&info);
        return false;
    }
    out = Bitmap(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(&out.At(0, static_cast<int>(info.output_scanline)));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

Bitmap DecodeJpeg(std::span<const std::uint8_t> bytes)
{
    if (bytes.empty())
        throw Exception("JPEG picture cannot be decoded: no data");
    Bitmap result;
    ErrorManager errors{};
    if (!Decode(bytes, result, errors))
        throw Exception(std::string("JPEG picture cannot be decoded: ") + errors.message);
    return result;
}

}  // namespace gfx

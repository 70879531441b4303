#include "jpeg_file.h"

#include "platform/graphics/jpeg_run.h"
#include "platform/text/exception.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using gfx::JpegErrors;

// Plain data only while libjpeg works (jpeg_run.h): the output buffer is
// malloc'ed by libjpeg and handed back through `buffer`/`size`.
bool Encode(const RgbImage& image, JpegErrors& errors, unsigned char** buffer, unsigned long* size)
{
    return gfx::RunJpeg<jpeg_compress_struct>(errors, [&](jpeg_compress_struct& info) {
        jpeg_mem_dest(&info, buffer, size);
        info.image_width = static_cast<JDIMENSION>(image.width);
        info.image_height = static_cast<JDIMENSION>(image.height);
        info.input_components = 3;
        info.in_color_space = JCS_RGB;
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, kJpegQuality, TRUE);
        info.optimize_coding = FALSE;
        info.dct_method = JDCT_ISLOW;
        for (int c = 0; c < info.num_components; ++c) {
            info.comp_info[c].h_samp_factor = 1;
            info.comp_info[c].v_samp_factor = 1;
        }
        jpeg_start_compress(&info, TRUE);
        while (info.next_scanline < info.image_height) {
            JSAMPROW row = const_cast<JSAMPROW>(image.At(0, static_cast<int>(info.next_scanline)));
            jpeg_write_scanlines(&info, &row, 1);
        }
        jpeg_finish_compress(&info);
        return true;
    });
}

bool Decode(const std::vector<std::uint8_t>& bytes, JpegErrors& errors, RgbImage& out)
{
    return gfx::ReadJpeg(bytes, errors, [&](jpeg_decompress_struct& info) {
        info.out_color_space = JCS_RGB;
        jpeg_start_decompress(&info);
        if (info.output_width > 4096 || info.output_height > 4096) {
            std::snprintf(errors.message, sizeof errors.message, "picture too large");
            return false;
        }
        out = RgbImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = out.At(0, static_cast<int>(info.output_scanline));
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        return true;
    });
}

}  // namespace

std::vector<std::uint8_t> EncodeJpeg(const RgbImage& image)
{
    JpegErrors errors;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool ok = Encode(image, errors, &buffer, &size);
    std::vector<std::uint8_t> bytes;
    if (ok)
        bytes.assign(buffer, buffer + size);
    std::free(buffer);
    if (!ok)
        throw Exception(std::string("JPEG encoding failed: ") + errors.message);
    return bytes;
}

RgbImage DecodeJpeg(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.empty())
        throw Exception("JPEG picture cannot be decoded: no data");
    JpegErrors errors;
    RgbImage image;
    if (!Decode(bytes, errors, image))
        throw Exception(std::string("JPEG picture cannot be decoded: ") + errors.message);
    return image;
}

#include "picture_probe.h"

#include "platform/graphics/jpeg_run.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

#include <png.h>

namespace {

int FirstFrameMarker(const std::vector<std::uint8_t>& bytes)
{
    // Walk the marker segments after SOI until the first SOFn.
    std::size_t at = 2;
    while (at + 4 <= bytes.size() && bytes[at] == 0xFF) {
        const int marker = bytes[at + 1];
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return marker;
        at += 2 + (std::size_t{bytes[at + 2]} << 8 | bytes[at + 3]);
    }
    return 0;
}

// Plain data only while libjpeg works (jpeg_run.h).
bool ProbeOrDecode(const std::vector<std::uint8_t>& bytes, JpegFacts* facts, DecodedPicture* picture)
{
    gfx::JpegErrors errors;
    return gfx::ReadJpeg(bytes, errors, [&](jpeg_decompress_struct& info) {
        if (facts != nullptr) {
            facts->width = static_cast<int>(info.image_width);
            facts->height = static_cast<int>(info.image_height);
            facts->components = info.num_components;
            facts->precision = info.data_precision;
            facts->ycbcr = info.jpeg_color_space == JCS_YCbCr;
            facts->progressive = info.progressive_mode != 0;
            facts->arithmetic = info.arith_code != 0;
            facts->unsubsampled = true;
            for (int c = 0; c < info.num_components; ++c)
                if (info.comp_info[c].h_samp_factor != 1 || info.comp_info[c].v_samp_factor != 1)
                    facts->unsubsampled = false;
        }
        if (picture != nullptr) {
            info.out_color_space = JCS_RGB;
            jpeg_start_decompress(&info);
            picture->width = static_cast<int>(info.output_width);
            picture->height = static_cast<int>(info.output_height);
            picture->channels = 3;
            picture->bytes.resize(std::size_t{info.output_width} * info.output_height * 3);
            while (info.output_scanline < info.output_height) {
                JSAMPROW row = &picture->bytes[std::size_t{info.output_scanline} * info.output_width * 3];
                jpeg_read_scanlines(&info, &row, 1);
            }
            jpeg_finish_decompress(&info);
        }
        return true;
    });
}

}  // namespace

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<JpegFacts> ProbeJpeg(const std::vector<std::uint8_t>& bytes)
{
    JpegFacts facts;
    if (bytes.size() < 4 || !ProbeOrDecode(bytes, &facts, nullptr))
        return std::nullopt;
    facts.frameMarker = FirstFrameMarker(bytes);
    return facts;
}

std::optional<DecodedPicture> DecodeJpegRgb(const std::vector<std::uint8_t>& bytes)
{
    DecodedPicture picture;
    if (bytes.empty() || !ProbeOrDecode(bytes, nullptr, &picture))
        return std::nullopt;
    return picture;
}

std::optional<DecodedPicture> DecodePngRgba(const std::filesystem::path& path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    DecodedPicture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.channels = 4;
    picture.bytes.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.bytes.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return picture;
}

int RunFrameArtwork(const std::string& arguments)
{
    const std::string command = std::string("'") + FRAME_ARTWORK_EXE + "' " + arguments + " 2>/dev/null";
    const int status = std::system(command.c_str());
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

#include "platform/graphics/jpeg_image.h"

#include "platform/text/exception.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace gfx;

namespace {

// Compresses a picture whose left half is red and right half blue (or dark
// and light grey for one component) with libjpeg itself.
std::vector<std::uint8_t> MakeJpeg(int width, int height, int components, bool progressive = false)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * components);
    for (int x = 0; x < width; ++x) {
        const bool left = x < width / 2;
        if (components == 3) {
            row[x * 3 + 0] = left ? 255 : 0;
            row[x * 3 + 1] = 0;
            row[x * 3 + 2] = left ? 0 : 255;
        } else {
            row[x] = left ? 40 : 220;
        }
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

void ExpectNear(std::uint32_t pixel, std::uint32_t expected)
{
    EXPECT_EQ(pixel >> 24, 0xFFu);
    for (int shift : {16, 8, 0}) {
        const int got = static_cast<int>((pixel >> shift) & 0xFF), want = static_cast<int>((expected >> shift) & 0xFF);
        EXPECT_NEAR(got, want, 12) << std::hex << pixel << " vs " << expected;
    }
}

TEST(JpegImage, DecodesColourGreyAndProgressivePictures)
{
    struct Case {
        int components;
        bool progressive;
        std::uint32_t left, right;
    };
    const Case cases[] = {
        {3, false, 0xFFFF0000, 0xFF0000FF},
        {3, true, 0xFFFF0000, 0xFF0000FF},
        {1, false, 0xFF282828, 0xFFDCDCDC},
    };
    for (const Case& c : cases) {
        const Bitmap b = DecodeJpeg(MakeJpeg(32, 17, c.components, c.progressive));
        ASSERT_EQ(b.width, 32);
        ASSERT_EQ(b.height, 17);
        ASSERT_EQ(b.pixels.size(), 32u * 17u);
        for (int y : {0, 8, 16}) {
            ExpectNear(b.At(2, y), c.left);
            ExpectNear(b.At(29, y), c.right);
        }
    }
}

TEST(JpegImage, BadInputThrowsWithAClearMessage)
{
    const std::vector<std::uint8_t> good = MakeJpeg(64, 64, 3);
    // Offset of the start-of-scan marker: the compressed pixels follow it.
    const std::uint8_t sos[] = {0xFF, 0xDA};
    const auto scan = static_cast<long>(std::search(good.begin(), good.end(), sos, sos + 2) - good.begin());
    ASSERT_LT(scan + 40, static_cast<long>(good.size()));
    auto prefix = [&](long n) { return std::vector<std::uint8_t>(good.begin(), good.begin() + n); };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"header only", {0xFF, 0xD8}},
        {"cut in the headers", prefix(scan / 2)},
        {"cut in the pixel data", prefix((scan + static_cast<long>(good.size())) / 2)},
        {"missing only the end marker", prefix(static_cast<long>(good.size()) - 2)},
        {"not a JPEG", {'G', 'I', 'F', '8', '9', 'a', 1, 2, 3, 4, 5, 6, 7, 8}},
        {"garbage after the start marker", {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x02, 0x13, 0x37, 0x00, 0x00}},
    };
    testing::internal::CaptureStderr();  // libjpeg's warnings must stay quiet
    for (const Case& c : cases) {
        try {
            DecodeJpeg(c.bytes);
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const Exception& e) {
            EXPECT_NE(e.Message.find("JPEG picture cannot be decoded: "), std::string::npos) << c.what;
            EXPECT_GT(e.Message.size(), std::string("JPEG picture cannot be decoded: ").size()) << c.what;
        }
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace

#include "platform/graphics/font_file_stream.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using gfx::FontFileStream;

namespace {

// A file whose every byte tells its place, so a read from the wrong offset
// shows.
class FontFileStreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
        path_ = std::filesystem::temp_directory_path() / ("cipherlet_stream_" + std::to_string(tick) + ".bin");
        for (unsigned long i = 0; i < kSize; ++i)
            bytes_.push_back(static_cast<unsigned char>((i * 131 + i / 251) & 0xFF));
        std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes_.data()), kSize);
    }
    void TearDown() override { std::filesystem::remove(path_); }

    std::string Utf8Path() const
    {
        const std::u8string u8 = path_.u8string();
        return std::string(u8.begin(), u8.end());
    }

    static constexpr unsigned long kSize = 5 * FontFileStream::kWindowSize / 2 + 7;
    std::filesystem::path path_;
    std::vector<unsigned char> bytes_;
};

TEST_F(FontFileStreamTest, EveryReadGivesTheFileBytesAtItsOffsetWhereverTheWindowLies)
{
    const std::unique_ptr<FontFileStream> stream = FontFileStream::Open(Utf8Path());
    ASSERT_TRUE(stream);
    const unsigned long w = FontFileStream::kWindowSize;
    struct Case {
        const char* what;
        unsigned long offset, count;
    };
    // In this order: each read finds the windows the ones before left.
    const Case cases[] = {
        {"two bytes at the start", 0, 2},
        {"two more inside the window", 100, 2},
        {"up to the window's end", w - 10, 10},
        {"across the window's end", w - 4, 8},
        {"back before the window", 50, 4},
        {"a read as large as the window, past it", 3, w},
        {"a large read to the file's end", kSize - w - 1, w + 1},
        {"the last bytes", kSize - 3, 3},
        {"past the end: only what is there", kSize - 2, 10},
        {"inside again after all that", w + 5, 2},
        {"far along the file", 2 * w + 100, 2},
        {"back at the start, in an older window", 101, 2},
        {"the largest read a window serves", 4000, w - FontFileStream::kWindowAlignment - 1},
        {"one byte more: read directly", 4000, w - FontFileStream::kWindowAlignment},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> got(c.count + 8, 0xEE);
        const unsigned long expected = std::min(c.count, kSize - c.offset);
        EXPECT_EQ(stream->ReadAt(c.offset, got.data(), c.count), expected) << c.what;
        EXPECT_TRUE(std::equal(got.begin(), got.begin() + expected, bytes_.begin() + c.offset)) << c.what;
        EXPECT_EQ(got[expected], 0xEE) << c.what << ": wrote past what it read";
    }
    unsigned char none = 0;
    EXPECT_EQ(stream->ReadAt(kSize, &none, 1), 0u);
    EXPECT_EQ(stream->ReadAt(kSize + 100, &none, 1), 0u);
}

TEST_F(FontFileStreamTest, AFileThatCannotBeOpenedGivesNoStream)
{
    EXPECT_FALSE(FontFileStream::Open(Utf8Path() + ".missing"));
    EXPECT_FALSE(FontFileStream::Open("."));  // a folder
}

}  // namespace

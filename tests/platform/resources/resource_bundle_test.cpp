#include "platform/resources/resource_bundle.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fixtures {
const ResourceBundle& TestResources();
}

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ToBytes(std::span<const std::uint8_t> data) { return Bytes(data.begin(), data.end()); }

Bytes ReadFixture(const char* name)
{
    std::ifstream in(std::string(FIXTURE_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ResourceBundle, HoldsTheFilesUnderTheirNamesInOrder)
{
    const auto entries = fixtures::TestResources().Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "zeros.bin");
    EXPECT_EQ(entries[1].name, "text/greeting.txt");
    EXPECT_EQ(entries[2].name, "empty");
}

TEST(ResourceBundle, BinaryBytesSurviveIncludingZeros)
{
    const auto data = fixtures::TestResources().Find("zeros.bin");
    ASSERT_TRUE(data);
    EXPECT_EQ(ToBytes(*data), (Bytes{0x00, 0x01, 0x00, 0xFF, 0x7F, 0x80, 0x00}));
    EXPECT_EQ(ToBytes(*data), ReadFixture("zeros.bin"));
}

TEST(ResourceBundle, TextIsTheFileAsWritten)
{
    const auto text = fixtures::TestResources().FindText("text/greeting.txt");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "明文 RC4\nsecond line\n");
    const Bytes onDisk = ReadFixture("greeting.txt");
    EXPECT_EQ(std::string(onDisk.begin(), onDisk.end()), *text);
}

TEST(ResourceBundle, EmptyFileIsFoundWithNoBytes)
{
    const auto data = fixtures::TestResources().Find("empty");
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->empty());
    EXPECT_EQ(fixtures::TestResources().FindText("empty"), std::string_view());
}

TEST(ResourceBundle, MissingNamesAreNotFound)
{
    const ResourceBundle& bundle = fixtures::TestResources();
    for (const char* name : {"missing", "zeros", "zeros.bin ", "ZEROS.BIN", "greeting.txt", ""}) {
        EXPECT_FALSE(bundle.Find(name)) << name;
        EXPECT_FALSE(bundle.FindText(name)) << name;
    }
    try {
        bundle.Require("title-left");
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "resource 'title-left' is not embedded");
    }
    EXPECT_EQ(bundle.Require("zeros.bin").size(), 7u);
}

// A bundle over a constant table can be searched while compiling.
constexpr std::uint8_t kAbc[] = {'a', 'b', 'c'};
constexpr ResourceEntry kTable[] = {{"abc", kAbc}};
static_assert(ResourceBundle(kTable).Find("abc")->size() == 3);
static_assert(!ResourceBundle(kTable).Find("abd"));

} // namespace

#include "cipher/hex.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using namespace std::string_literals;

std::string Encode(const std::string& bytes)
{
    return BinToHexStr(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<std::int32_t>(bytes.size()));
}

TEST(Hex, EncodesTwoUpperCaseDigitsPerByte)
{
    struct Case {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"abc", "616263"},
        {"\x00"s, "00"},
        {"\x0A", "0A"},
        {"\xE9", "E9"},
        {"\xFF", "FF"},
        {"\x80\x7F\x01"s, "807F01"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Encode(c.bytes), c.text);

    const std::uint8_t byte = 0x42;
    EXPECT_EQ(BinToHexStr(&byte, 0), "");
    EXPECT_EQ(BinToHexStr(&byte, -4), "");
}

TEST(Hex, DecodesUpToTheFirstPairThatIsNotTwoDigits)
{
    struct Case {
        std::string text;
        std::string bytes;
    };
    const Case cases[] = {
        {"616263", "abc"},
        {"6a6B", "\x6A\x6B"},
        {"616", "\x61"},        // a lone trailing digit is dropped
        {"61 62", "\x61"},      // a space ends decoding
        {"61G2", "\x61"},       // G lies between 0 and f in code order
        {"61:2", "\x61"},       // so does the colon
        {"61@2`3[4", "\x61"},
        {"6", ""},
        {"0x61", ""},
        {"610062", "\x61\x00\x62"s},  // zero bytes are kept and counted
        {"0000", "\x00\x00"s},
        {"", ""},
        {"zz", ""},
        {"aBcDeF", "\xAB\xCD\xEF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HexStrToBin(c.text), c.bytes) << "text \"" << c.text << "\"";
}

TEST(Hex, DecodingStopsAt512Bytes)
{
    const std::string digits(1026, 'A');
    const std::string bytes = HexStrToBin(digits);
    ASSERT_EQ(bytes.size(), 512u);
    EXPECT_EQ(bytes, std::string(512, '\xAA'));
    EXPECT_EQ(HexStrToBin(std::string(1024, '0')).size(), 512u);
    EXPECT_EQ(HexStrToBin(std::string(1022, '0')).size(), 511u);
}

TEST(Hex, DecodingReadsOnlyTheTextItIsGiven)
{
    // A text taken from the middle of a longer buffer: the digits after its
    // end must not be read even though memory continues with valid digits.
    const std::string buffer = "41424344";
    const std::string text(buffer.data(), 3);
    EXPECT_EQ(HexStrToBin(text), "A");
}

TEST(Hex, RoundTripsAnyRunOfUpTo512Bytes)
{
    std::mt19937 rng(2009);
    for (std::size_t length = 0; length <= 512; ++length) {
        std::string bytes(length, '\0');
        for (auto& b : bytes)
            b = static_cast<char>(rng());
        const std::string text = Encode(bytes);
        ASSERT_EQ(text.size(), 2 * length);
        ASSERT_EQ(HexStrToBin(text), bytes) << "length " << length;
    }
}

}  // namespace

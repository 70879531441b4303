// The byte forms of AnsiString characters: where code page 936 and GB18030
// differ, both directions; every scalar value round trip; and agreement
// with glibc's iconv ("CP936", else "GB18030") everywhere else.
#include "platform/text/encoding.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <cstdio>
#include <optional>
#include <set>
#include <string>

namespace {

using namespace std::string_literals;

struct FormCase {
    const char* what;
    std::u32string text;
    std::string bytes;
    bool written;  // Utf32ToAnsi(text) gives bytes; AnsiToUtf32(bytes) always gives text
};

const FormCase kForms[] = {
    {"euro sign: code page 936's single byte", U"\u20AC", "\x80", true},
    {"euro sign: GB18030's pair still reads", U"\u20AC", "\xA2\xE3", false},
    {"user-defined area: GB18030's pair", U"\uE000", "\xAA\xA1", true},
    {"user-defined area, last", U"\uE765", "\xA7\xA0", true},
    {"GBK private use without a pair: four bytes", U"\uE76C", "\x83\x36\xC7\x39", true},
    {"GB18030-2005 character at A8BC", U"\u1E3F", "\xA8\xBC", true},
    {"its former stand-in, four bytes", U"\uE7C7", "\x81\x35\xF4\x37", true},
    {"GB18030-2022 vertical form at A6D9", U"\uFE10", "\xA6\xD9", true},
    {"GB18030-2022 vertical forms crosswise", U"\uFE12\uFE11", "\xA6\xDA\xA6\xDB", true},
    {"GB18030-2022 ideograph at FE59", U"\u9FB4", "\xFE\x59", true},
    {"CJK extension A at FE55", U"\u3473", "\xFE\x55", true},
    {"ideograph whose pair stays private use", U"\U00020087", "\x95\x32\x90\x31", true},
    {"first BMP four-byte character", U"\u0080", "\x81\x30\x81\x30", true},
    {"last BMP four-byte character", U"\uFFFF", "\x84\x31\xA4\x39", true},
    {"CJK extension B, first", U"\U00020000", "\x95\x32\x82\x36", true},
    {"emoji", U"\U0001F600", "\x94\x39\xFC\x36", true},
    {"last scalar value", U"\U0010FFFF", "\xE3\x32\x9A\x35", true},
    // The 24 private-use code points glibc 2.36's GB18030 cannot write.
    {"U+E78D", U"\uE78D", "\x84\x31\x82\x36", true},
    {"U+E78E", U"\uE78E", "\x84\x31\x82\x38", true},
    {"U+E78F", U"\uE78F", "\x84\x31\x82\x37", true},
    {"U+E790", U"\uE790", "\x84\x31\x82\x39", true},
    {"U+E791", U"\uE791", "\x84\x31\x83\x30", true},
    {"U+E792", U"\uE792", "\x84\x31\x83\x31", true},
    {"U+E793", U"\uE793", "\x84\x31\x83\x32", true},
    {"U+E794", U"\uE794", "\x84\x31\x83\x33", true},
    {"U+E795", U"\uE795", "\x84\x31\x83\x34", true},
    {"U+E796", U"\uE796", "\x84\x31\x83\x35", true},
    {"U+E81E", U"\uE81E", "\x82\x35\x90\x37", true},
    {"U+E826", U"\uE826", "\x82\x35\x90\x38", true},
    {"U+E82B", U"\uE82B", "\x82\x35\x90\x39", true},
    {"U+E82C", U"\uE82C", "\x82\x35\x91\x30", true},
    {"U+E832", U"\uE832", "\x82\x35\x91\x31", true},
    {"U+E843", U"\uE843", "\x82\x35\x91\x32", true},
    {"U+E854", U"\uE854", "\x82\x35\x91\x33", true},
    {"U+E864", U"\uE864", "\x82\x35\x91\x34", true},
    {"U+E816", U"\uE816", "\xFE\x51", true},
    {"U+E817", U"\uE817", "\xFE\x52", true},
    {"U+E818", U"\uE818", "\xFE\x53", true},
    {"U+E831", U"\uE831", "\xFE\x6C", true},
    {"U+E83B", U"\uE83B", "\xFE\x76", true},
    {"U+E855", U"\uE855", "\xFE\x91", true},
    // Bytes that do not decode: one U+FFFD per skipped byte.
    {"byte FF", U"a\uFFFDb", "a\xFF" "b", false},
    {"lead byte with a trail outside 40-FE", U"\uFFFD\x7F", "\x81\x7F", false},
    {"lead byte at the end", U"x\uFFFD", "x\x81", false},
    {"four-byte sequence cut after two", U"\uFFFD0", "\x81\x30", false},
    {"four-byte sequence cut after three", U"\uFFFD0\uFFFD", "\x81\x30\x81", false},
    {"four-byte code just past the BMP's", U"\uFFFD1\uFFFD0", "\x84\x31\xA5\x30", false},
    {"four-byte code past U+10FFFF", U"\uFFFD2\uFFFD6", "\xE3\x32\x9A\x36", false},
    {"zero bytes are characters", U"x\0y"s, "x\0y"s, true},
};

std::string Hex(std::string_view bytes)
{
    std::string out;
    char byte[4];
    for (const unsigned char b : bytes) {
        std::snprintf(byte, sizeof byte, "%02X ", b);
        out += byte;
    }
    return out;
}

TEST(ByteForms, WhereCodePage936AndGb18030Differ)
{
    for (const FormCase& c : kForms) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AnsiToUtf32(c.bytes), c.text) << Hex(c.bytes);
        EXPECT_EQ(AnsiToUtf8(c.bytes), Utf32ToUtf8(c.text)) << Hex(c.bytes);
        if (c.written) {
            EXPECT_EQ(Hex(Utf32ToAnsi(c.text)), Hex(c.bytes));
            EXPECT_EQ(Hex(Utf8ToAnsi(Utf32ToUtf8(c.text))), Hex(c.bytes));
        }
        // The caret steps over exactly the characters drawing decodes.
        std::size_t steps = 0;
        for (std::size_t pos = 0; pos < c.bytes.size(); pos += AnsiCharSize(c.bytes, pos))
            ++steps;
        EXPECT_EQ(steps, c.text.size());
    }
}

std::u32string AllScalarValues()
{
    std::u32string all;
    all.reserve(0x110000 - 0x800);
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp)
        if (cp < 0xD800 || cp > 0xDFFF)
            all.push_back(cp);
    return all;
}

TEST(ByteForms, EveryScalarValueRoundTrips)
{
    const std::u32string all = AllScalarValues();
    const AnsiString ansi = Utf32ToAnsi(all);
    const std::u32string back = AnsiToUtf32(ansi);
    ASSERT_EQ(back.size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        if (back[i] != all[i])
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(all[i]) << " reads back as U+"
                          << static_cast<unsigned>(back[i]);

    const std::string utf8 = Utf32ToUtf8(all);
    EXPECT_EQ(Utf8ToAnsi(utf8), ansi);
    EXPECT_TRUE(AnsiToUtf8(ansi) == utf8);
}

class Iconv {
public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Iconv() { iconv_close(cd_); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool Opened() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // The whole of `input` converted, if iconv converts all of it.
    std::optional<std::string> Convert(std::string input)
    {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char output[16];
        char* in = input.data();
        std::size_t inLeft = input.size();
        char* out = output;
        std::size_t outLeft = sizeof output;
        if (iconv(cd_, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
            return std::nullopt;
        return std::string(output, sizeof output - outLeft);
    }

private:
    iconv_t cd_;
};

std::string Utf32Bytes(char32_t cp)
{
    return std::string(reinterpret_cast<const char*>(&cp), sizeof cp);
}

// The characters whose codes GB18030's revisions moved. Their forms are
// pinned to GB18030-2022 (the table above checks them), whereas glibc's
// GB18030 follows different revisions in different releases.
struct Pinned {
    std::set<char32_t> codePoints;
    std::set<std::string> bytes;
};

Pinned PinnedForms(Iconv& toGb18030)
{
    Pinned pinned;
    const auto add = [&](char32_t first, char32_t last) {
        for (char32_t cp = first; cp <= last; ++cp)
            pinned.codePoints.insert(cp);
    };
    // Private-use stand-ins, then the characters they stood in for.
    add(0xE78D, 0xE796);
    for (const char32_t cp : {0xE7C7, 0xE816, 0xE817, 0xE818, 0xE81E, 0xE826, 0xE82B, 0xE82C, 0xE831, 0xE832,
                              0xE83B, 0xE843, 0xE854, 0xE855, 0xE864})
        add(cp, cp);
    add(0xFE10, 0xFE19);
    add(0x9FB4, 0x9FBB);
    for (const char32_t cp : {0x1E3F, 0x20087, 0x20089, 0x200CC, 0x215D7, 0x2298F, 0x241FE})
        add(cp, cp);
    for (const char32_t cp : pinned.codePoints) {
        pinned.bytes.insert(Utf32ToAnsi(std::u32string(1, cp)));
        if (const auto theirs = toGb18030.Convert(Utf32Bytes(cp)))
            pinned.bytes.insert(*theirs);
    }
    return pinned;
}

TEST(ByteForms, WriteAsIconvsCodePage936ElseGb18030)
{
    Iconv cp936("CP936", "UTF-32LE"), gb18030("GB18030", "UTF-32LE");
    ASSERT_TRUE(cp936.Opened() && gb18030.Opened());
    const Pinned pinned = PinnedForms(gb18030);
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        if ((cp >= 0xD800 && cp <= 0xDFFF) || pinned.codePoints.count(cp))
            continue;
        // glibc's CP936 writes nothing for the tag characters; GB18030 holds them.
        std::optional<std::string> expected = cp936.Convert(Utf32Bytes(cp));
        if (!expected || expected->empty())
            expected = gb18030.Convert(Utf32Bytes(cp));
        ASSERT_TRUE(expected) << "iconv has no form for U+" << std::hex << static_cast<unsigned>(cp);
        const AnsiString ours = Utf32ToAnsi(std::u32string(1, cp));
        if (ours != *expected)
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(cp) << ": " << Hex(ours) << "instead of "
                          << Hex(*expected);
    }
}

TEST(ByteForms, ReadAsIconvsCodePage936ElseGb18030)
{
    Iconv cp936("UTF-32LE", "CP936"), gb18030("UTF-32LE", "GB18030"), toGb18030("GB18030", "UTF-32LE");
    ASSERT_TRUE(cp936.Opened() && gb18030.Opened() && toGb18030.Opened());
    const Pinned pinned = PinnedForms(toGb18030);
    const auto check = [&](const std::string& bytes) {
        if (pinned.bytes.count(bytes))
            return;
        std::optional<std::string> expected = cp936.Convert(bytes);
        if (!expected)
            expected = gb18030.Convert(bytes);
        const std::u32string ours = AnsiToUtf32(bytes);
        const std::string oursUtf32(reinterpret_cast<const char*>(ours.data()), ours.size() * sizeof(char32_t));
        // Where iconv reads nothing, the first byte reads as U+FFFD.
        if (expected ? oursUtf32 != *expected : ours.empty() || ours[0] != U'\uFFFD')
            ADD_FAILURE() << Hex(bytes) << "reads differently from iconv";
    };
    for (int byte = 0; byte < 0x100; ++byte)
        check(std::string(1, static_cast<char>(byte)));
    for (int lead = 0x81; lead <= 0xFE; ++lead)
        for (int trail = 0x40; trail <= 0xFE; ++trail)
            check({static_cast<char>(lead), static_cast<char>(trail)});
    // The BMP's four-byte codes and a little past them; beyond that GB18030
    // counts on arithmetically, which EveryScalarValueRoundTrips covers.
    for (int b1 = 0x81; b1 <= 0x85; ++b1)
        for (int b2 = 0x30; b2 <= 0x39; ++b2)
            for (int b3 = 0x81; b3 <= 0xFE; ++b3)
                for (int b4 = 0x30; b4 <= 0x39; ++b4)
                    check({static_cast<char>(b1), static_cast<char>(b2), static_cast<char>(b3), static_cast<char>(b4)});
}

}  // namespace

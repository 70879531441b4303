// The UTF-16 form ShellExecuteW is given of a UTF-8 web address.
#include "platform/backend_sdl/windows/shell_open.h"

#include <gtest/gtest.h>

namespace {

TEST(WideFromUtf8, GivesEachCharacterItsUtf16Form)
{
    struct Case {
        const char* what;
        std::string utf8;
        std::optional<std::wstring> wide;
    };
    const Case cases[] = {
        {"empty", "", std::wstring()},
        {"ASCII address", "http://example.org/a?b=c&d", L"http://example.org/a?b=c&d"},
        {"Chinese", "\xE5\xAE\x8B\xE4\xBD\x93", std::wstring{wchar_t{0x5B8B}, wchar_t{0x4F53}}},
        {"euro sign", "\xE2\x82\xAC", std::wstring{wchar_t{0x20AC}}},
        {"outside the BMP: a surrogate pair", "\xF0\x9F\x98\x80", std::wstring{wchar_t{0xD83D}, wchar_t{0xDE00}}},
        {"zero byte kept", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
        {"lone continuation byte", "a\x80", std::nullopt},
        {"cut-off sequence", "\xE5\xAE", std::nullopt},
        {"overlong slash", "\xC0\xAF", std::nullopt},
        {"encoded surrogate", "\xED\xA0\x80", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WideFromUtf8(c.utf8), c.wide) << c.what;
}

TEST(ShellOpen, RefusesWhatCannotBeHandedOverWhole)
{
    // Checked before the shell is asked: nothing is opened.
    EXPECT_FALSE(ShellOpen("", nullptr, SW_SHOW));
    EXPECT_FALSE(ShellOpen("http://example.org/\xFF", nullptr, SW_SHOW));
    EXPECT_FALSE(ShellOpen(std::string("http://example.org/\0evil", 24), nullptr, SW_SHOW));
}

}  // namespace

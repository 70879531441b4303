// The Windows ends of the command line: the wide-character arguments, and
// the standard handles written and read as consoles or as UTF-8 bytes.
#include "app/windows/input_decoding.h"
#include "app/windows/standard_stream_buffers.h"
#include "app/windows/utf16.h"
#include "app/windows/wide_command_line.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace app::windows;

TEST(SplitCommandLine, GivesEachArgumentInUtf8WithoutTheProgram)
{
    struct Case {
        const wchar_t* line;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {L"cipherlet.com encrypt --key Key \u4f60\u597d", {"encrypt", "--key", "Key", "你好"}},
        {L"\"C:\\Program Files\\Cipherlet\\cipherlet.com\" \"two words\" \u20ac", {"two words", "€"}},
        {L"cipherlet.com \"\" \"a\\\"b\"", {"", "a\"b"}},
        // Outside the Basic Multilingual Plane: a surrogate pair.
        {L"cipherlet.com \U0001F600", {"\xF0\x9F\x98\x80"}},
        {L"cipherlet.com", {}},
        // An unpaired surrogate keeps its malformed bytes, for the command
        // line to refuse: high, low, high at the end, and two highs.
        {L"cipherlet.com a\xD800" L"b \xDC00 c\xDBFF", {"a\xED\xA0\x80" "b", "\xED\xB0\x80", "c\xED\xAF\xBF"}},
        {L"cipherlet.com \xD83D\xD83D\xDE00", {"\xED\xA0\xBD\xF0\x9F\x98\x80"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitCommandLine(c.line), c.args) << Utf16ToUtf8(c.line);
}

TEST(ExactUtf8ToUtf16, ConvertsNamesAndRefusesWhatIsNotUtf8)
{
    struct Case {
        std::string utf8;
        std::optional<std::wstring> utf16;
    };
    const Case cases[] = {
        {"", L""},
        {"C:\\keys\\\xE5\xAF\x86\xE9\x92\xA5.txt", L"C:\\keys\\\u5bc6\u94a5.txt"},  // 密钥.txt
        {"\xF0\x9F\x98\x80", L"\U0001F600"},
        {"a\xFF", std::nullopt},          // not a UTF-8 byte
        {"a\xE5\xAF", std::nullopt},      // a character cut short
        {"\x80", std::nullopt},           // a continuation without a lead
        {"\xC0\xAF", std::nullopt},       // '/' in two bytes
        {"\xED\xA0\x80", std::nullopt},   // a surrogate's code
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExactUtf8ToUtf16(c.utf8), c.utf16) << testing::PrintToString(c.utf8);
}

TEST(WholeCharactersPrefix, HoldsBackOnlyACharacterStillComing)
{
    struct Case {
        std::string bytes;
        std::size_t whole;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"a\xE2\x82\xAC", 4},        // a€, whole
        {"a\xE2\x82", 1},            // € missing its last byte
        {"a\xE2", 1},
        {"\xF0\x9F\x98", 0},         // an emoji missing one byte
        {"\xF0\x9F\x98\x80", 4},
        {"\xC3\xA9\xC3", 2},         // é, then the lead of another
        {"\x80\x80\x80\x80\x80", 5}, // no lead byte: not UTF-8, passed on
    };
    for (const Case& c : cases)
        EXPECT_EQ(WholeCharactersPrefix(c.bytes), c.whole) << testing::PrintToString(c.bytes);
}

// A pipe's read and write ends, closed at the end of the test.
struct Pipe {
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    Pipe() { EXPECT_TRUE(CreatePipe(&read, &write, nullptr, 1 << 20)); }
    ~Pipe()
    {
        if (read)
            CloseHandle(read);
        if (write)
            CloseHandle(write);
    }
    void CloseWrite()
    {
        CloseHandle(write);
        write = nullptr;
    }
    std::string ReadAll()
    {
        std::string all;
        char chunk[4096];
        DWORD count = 0;
        while (ReadFile(read, chunk, sizeof chunk, &count, nullptr) && count > 0)
            all.append(chunk, count);
        return all;
    }
};

const std::string kText = "你好 €\nsecond line\r\n\xF0\x9F\x98\x80";

TEST(StandardOutputBuffer, GivesAPipeTheUtf8BytesAsWritten)
{
    Pipe pipe;
    ASSERT_FALSE(IsConsole(pipe.write));
    {
        StandardOutputBuffer buffer(pipe.write);
        std::ostream out(&buffer);
        // In pieces that split characters, and more than the buffer holds.
        for (std::size_t i = 0; i < kText.size(); i += 2)
            out << kText.substr(i, 2);
        out << std::string(10000, 'x');
    }
    pipe.CloseWrite();
    EXPECT_EQ(pipe.ReadAll(), kText + std::string(10000, 'x'));
}

std::string ReadAll(StandardInput& in)
{
    std::string all;
    char chunk[1000];
    while (const std::size_t count = in.Read(chunk, sizeof chunk))
        all.append(chunk, count);
    return all;
}

TEST(StandardInput, GivesThePipesBytesAsTheyCame)
{
    Pipe pipe;
    const std::string bytes = kText + std::string(100000, 'y') + "\x1A" + "after";
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(pipe.write, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
    pipe.CloseWrite();
    StandardInput in(pipe.read);
    // Ctrl+Z is a byte like any other in a pipe.
    EXPECT_EQ(ReadAll(in), bytes);
    EXPECT_EQ(ReadAll(in), "");
}

TEST(InputAsUtf8, KeepsUtf8AndReadsOtherTextInTheCodePage)
{
    struct Case {
        std::string bytes;
        bool complete;
        unsigned codePage;
        std::string utf8;
    };
    const Case cases[] = {
        {"", true, 936, ""},
        {"Plaintext\r\n", true, 936, "Plaintext\r\n"},
        {"你好 €", true, 936, "你好 €"},
        {"\xEF\xBB\xBF你好", true, 936, "你好"},
        {"\xEF\xBB\xBF", true, 936, ""},
        // cmd.exe's echo on a Chinese system, and the euro sign, in 936.
        {"\xC4\xE3\xBA\xC3\r\n", true, 936, "你好\r\n"},
        {"\x80", true, 936, "€"},
        {"\xC4\xE3", true, 1252, "Äã"},
        // A character cut by the end of a read that goes on is still UTF-8;
        // at the real end it is not.
        {"你\xE5\xA5", false, 936, "你\xE5\xA5"},
        {"\xE5\xA5", true, 936, "濂"},
        // Text in neither stays as it came, to be refused.
        {"\xC4\xE3\xFF", true, 936, "\xC4\xE3\xFF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InputAsUtf8(c.bytes, c.complete, c.codePage), c.utf8) << c.bytes << " in " << c.codePage;
}

TEST(StandardInput, ReadsAPipeInTheCodePageWhenItIsNotUtf8)
{
    Pipe pipe;
    const std::string gbk = "\xC4\xE3\xBA\xC3";
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(pipe.write, gbk.data(), static_cast<DWORD>(gbk.size()), &written, nullptr));
    pipe.CloseWrite();
    StandardInput in(pipe.read, 936);
    EXPECT_EQ(ReadAll(in), "你好");
}

TEST(StandardInput, RefusesToTakeNoHandleForAnEmptyInput)
{
    for (const HANDLE handle : {HANDLE(nullptr), INVALID_HANDLE_VALUE}) {
        StandardInput in(handle);
        char byte = 0;
        try {
            in.Read(&byte, 1);
            ADD_FAILURE() << "read without a handle";
        } catch (const app::ReadError& e) {
            EXPECT_STREQ(e.what(), "cannot read standard input: Bad file descriptor");
        }
    }
}

TEST(StandardOutputBuffer, DropsWhatIsWrittenWithoutAHandle)
{
    StandardOutputBuffer buffer(nullptr);
    std::ostream out(&buffer);
    out << kText << std::flush;
    EXPECT_TRUE(out.good());
}

// A console screen buffer of the process's own console, read back cell by
// cell: the text arrives as characters whatever the console's code page.
HANDLE NewScreenBuffer()
{
    return CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, 0, nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
}

TEST(StandardOutputBuffer, WritesAConsoleAsCharactersInAnyCodePage)
{
    HANDLE probe = NewScreenBuffer();
    if (probe == INVALID_HANDLE_VALUE && AllocConsole())
        probe = NewScreenBuffer();
    // Wine makes a console only for a program started on a terminal; the
    // test's CTest entry runs it on one and sets CIPHERLET_NEEDS_CONSOLE.
    if (probe == INVALID_HANDLE_VALUE && std::getenv("CIPHERLET_NEEDS_CONSOLE"))
        FAIL() << "no console";
    if (probe == INVALID_HANDLE_VALUE)
        GTEST_SKIP() << "no console can be made here";
    CloseHandle(probe);
    for (const UINT codePage : {437u, 936u, 65001u}) {
        SetConsoleOutputCP(codePage);
        const HANDLE screen = NewScreenBuffer();
        ASSERT_NE(screen, INVALID_HANDLE_VALUE);
        ASSERT_TRUE(IsConsole(screen));
        {
            StandardOutputBuffer buffer(screen);
            std::ostream out(&buffer);
            // Byte by byte: no character may be cut in two.
            for (const char byte : std::string("é€ab"))
                out << byte << std::flush;
        }
        wchar_t cells[4] = {};
        DWORD read = 0;
        ASSERT_TRUE(ReadConsoleOutputCharacterW(screen, cells, 4, COORD{0, 0}, &read));
        EXPECT_EQ(std::wstring(cells, read), L"\u00e9\u20acab") << "code page " << codePage;
        CloseHandle(screen);
    }
}

// Keys put into the console's input as a user types them: a line of
// Chinese and the euro sign, then Ctrl+Z and Enter, which ends the input.
TEST(StandardInput, ReadsAConsoleAsCharactersUpToCtrlZ)
{
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (!IsConsole(input) && std::getenv("CIPHERLET_NEEDS_CONSOLE"))
        FAIL() << "no console";
    if (!IsConsole(input))
        GTEST_SKIP() << "standard input is not a console here";
    FlushConsoleInputBuffer(input);
    std::vector<INPUT_RECORD> keys;
    for (const wchar_t c : std::wstring(L"\u4f60\u597d\u20ac\r\x1A\r")) {
        for (const BOOL down : {TRUE, FALSE}) {
            INPUT_RECORD key{};
            key.EventType = KEY_EVENT;
            key.Event.KeyEvent.bKeyDown = down;
            key.Event.KeyEvent.wRepeatCount = 1;
            key.Event.KeyEvent.wVirtualKeyCode = c == L'\r' ? VK_RETURN : 0;
            key.Event.KeyEvent.uChar.UnicodeChar = c;
            keys.push_back(key);
        }
    }
    DWORD written = 0;
    ASSERT_TRUE(WriteConsoleInputW(input, keys.data(), static_cast<DWORD>(keys.size()), &written));
    StandardInput in(input);
    EXPECT_EQ(ReadAll(in), "你好€\r\n");
}

}  // namespace

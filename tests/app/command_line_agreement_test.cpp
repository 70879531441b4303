// The command line and the window's buttons run the same actions: a
// ciphertext from one decrypts in the other, and both show the same text.
#include "app/text_command.h"
#include "tests/app/string_source.h"
#include "tests/forms/rc4main/cipher_form_fixture.h"

#include <optional>
#include <sstream>

namespace {

struct CommandRun {
    int status;
    std::string out;
    std::string err;
};

// Runs a command on TEXT or HEX `input`, or on `in` as standard input when
// there is none.
CommandRun RunCommand(app::CommandKind kind, const std::string& key, const std::optional<std::string>& input,
                      StringSource in = StringSource(""))
{
    app::Command command;
    command.kind = kind;
    command.key = key;
    command.input = input;
    std::ostringstream out, err;
    const int status = app::RunTextCommand(command, in, out, err);
    return {status, out.str(), err.str()};
}

// The command line's result without its closing line break.
std::string Line(const CommandRun& run)
{
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(!run.out.empty() && run.out.back() == '\n') << run.out;
    return run.out.substr(0, run.out.size() - 1);
}

struct Case {
    std::string text;  // UTF-8
    std::string key;
};

const Case kCases[] = {
    {"Plaintext", "Key"},
    {"明文数据 and Latin", "密钥"},
    {"€ is 0x80 in code page 936; 🔐 is four GB18030 bytes", "Keltmere09"},
    {"", "k"},
    {"empty key", ""},
    {std::string(256, 'x') + std::string(256, 'y'), "512 bytes"},
};

TEST_F(CipherFormTest, CommandLineCiphertextsDecryptInTheWindow)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        const std::string hex = Line(RunCommand(app::CommandKind::Encrypt, c.key, c.text));
        EXPECT_EQ(Decrypt(hex, c.key), c.text);
        EXPECT_EQ(Encrypt(c.text, c.key), hex);
    }
}

TEST_F(CipherFormTest, WindowCiphertextsDecryptOnTheCommandLine)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        const std::string hex = Encrypt(c.text, c.key);
        EXPECT_EQ(Line(RunCommand(app::CommandKind::Decrypt, c.key, hex)), c.text);
    }
}

// Whatever the ciphertext field holds, both show the same decrypted text,
// also where it is not clean text (the command line then warns).
TEST_F(CipherFormTest, BothShowTheSameTextForAnyCiphertext)
{
    const std::string hex = Encrypt("Keltmere 钥匙", "Keltmere09");
    const std::string texts[] = {
        hex,
        "abcdef0123",                // lower case, another key's bytes
        hex.substr(0, 9) + " tail",  // reading stops at the space
        "BB9F16E8",                  // a zero byte among the decrypted ones
        "00FF80",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const CommandRun run = RunCommand(app::CommandKind::Decrypt, "Keltmere09", text);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, Decrypt(text, "Keltmere09") + "\n");
    }
}

// The window reads the first 1024 digits of a longer ciphertext; so does
// the command line, and it says so.
TEST_F(CipherFormTest, BothDecryptTheFirst512BytesOfALongerCiphertext)
{
    const std::string text = std::string(500, 'q') + "钥匙钥匙钥匙";  // 512 bytes
    const std::string hex = Encrypt(text, "k");
    ASSERT_EQ(hex.size(), 1024u);
    for (const std::string& longer : {hex + "00", hex + "0", hex + std::string(5000, 'A')}) {
        SCOPED_TRACE(longer.size());
        EXPECT_EQ(Decrypt(longer, "k"), text);
        const CommandRun run = RunCommand(app::CommandKind::Decrypt, "k", longer);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, text + "\n");
        EXPECT_NE(run.err.find("ciphertext"), std::string::npos) << run.err;
        // From standard input, in small reads, the same.
        const CommandRun piped = RunCommand(app::CommandKind::Decrypt, "k", std::nullopt, StringSource(longer + "\n", 7));
        EXPECT_EQ(piped.out, run.out);
        EXPECT_EQ(piped.err, run.err);
    }
}

// A standard input that fails part-way is refused, never taken for its
// first bytes.
TEST(CommandLineInput, AReadErrorIsRefusedWithTheStreamsName)
{
    for (const app::CommandKind kind : {app::CommandKind::Encrypt, app::CommandKind::Decrypt}) {
        const CommandRun run = RunCommand(kind, "k", std::nullopt, StringSource("BBF316", 2, /*failAtEnd=*/true));
        EXPECT_EQ(run.status, app::kExitRefused);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "cipherlet: cannot read the test stream: Input/output error\n");
    }
}

// Over 512 bytes the window leaves the ciphertext empty; the command line
// refuses with a message and prints nothing.
TEST_F(CipherFormTest, TooLongTextsAreRefusedByBoth)
{
    const std::string text = std::string(511, 'q') + "字";
    EXPECT_EQ(Encrypt(text, "k"), "");
    const CommandRun run = RunCommand(app::CommandKind::Encrypt, "k", text);
    EXPECT_EQ(run.status, app::kExitRefused);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("513 bytes"), std::string::npos) << run.err;
}

}  // namespace

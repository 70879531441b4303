#include "app/text_command.h"

#include "cipher/hex.h"
#include "forms/rc4main/cipher_actions.h"
#include "platform/text/encoding.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>

#ifndef CIPHERLET_FILE_VERSION
#error "CIPHERLET_FILE_VERSION comes from the build"
#endif

namespace app {

namespace {

// A refusal: its message goes to standard error and the status is 1.
struct Refusal {
    std::string message;
};

std::string DropOneLineBreak(std::string text)
{
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
    }
    return text;
}

std::string ReadAll(std::istream& in)
{
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

std::string ReadKeyFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw Refusal{"cannot read the key file '" + path + "': " + std::strerror(errno)};
    std::string key = ReadAll(file);
    if (file.bad())
        throw Refusal{"cannot read the key file '" + path + "'"};
    return DropOneLineBreak(std::move(key));
}

// The code page 936 bytes of a UTF-8 `text`, as a field holds them once
// it is typed or pasted. `what` names the text in messages.
AnsiString ToFieldBytes(const std::string& text, const char* what)
{
    // The converter drops what is not UTF-8; refusing keeps every byte.
    if (Utf32ToUtf8(Utf8ToUtf32(text)) != text)
        throw Refusal{std::string(what) + " is not valid UTF-8"};
    if (text.find('\0') != std::string::npos)
        throw Refusal{std::string(what) + " holds a zero byte, which the window's fields cannot hold"};
    return Utf8ToAnsi(text);
}

AnsiString KeyBytes(const Command& command)
{
    const std::string key = command.key ? *command.key : ReadKeyFile(*command.keyFile);
    return ToFieldBytes(key, "the key");
}

std::string Input(const Command& command, std::istream& in)
{
    if (command.input)
        return *command.input;
    std::string text = ReadAll(in);
    if (in.bad())
        throw Refusal{"cannot read standard input"};
    return DropOneLineBreak(std::move(text));
}

std::string Encrypt(const Command& command, std::istream& in)
{
    const AnsiString key = KeyBytes(command);
    const AnsiString plaintext = ToFieldBytes(Input(command, in), "the text");
    if (plaintext.size() > rc4main::kMessageBufferSize)
        throw Refusal{"the text is " + std::to_string(plaintext.size()) +
                      " bytes in code page 936; at most 512 fit the message buffer"};
    return rc4main::EncryptToHex(plaintext, key) + "\n";
}

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

std::string Decrypt(const Command& command, std::istream& in, std::ostream& err)
{
    const AnsiString key = KeyBytes(command);
    const AnsiString hex = ToFieldBytes(Input(command, in), "the ciphertext");
    const AnsiString ciphertext = HexStrToBin(hex);
    const std::size_t digits = 2 * ciphertext.size();
    const bool moreBytes =
        hex.size() >= digits + 2 && IsHexDigit(hex[digits]) && IsHexDigit(hex[digits + 1]);
    if (moreBytes)
        throw Refusal{"the ciphertext holds more than 512 bytes (1024 hexadecimal digits); "
                      "no text that fits the message buffer encrypts to that much"};
    if (hex.size() > digits)
        err << "cipherlet: warning: the ciphertext ends after " << digits
            << " hexadecimal digits; the rest is ignored\n";

    const AnsiString bytes = rc4main::DecryptBytes(ciphertext, key);
    const AnsiString text = rc4main::TextBeforeFirstZero(bytes);
    const std::string shown = AnsiToUtf8(text);
    // Text that Cipherlet encrypts always comes back whole and decodes to
    // the same bytes; anything else is what a wrong key or a damaged
    // ciphertext gives.
    if (text.size() < bytes.size())
        err << "cipherlet: warning: the decrypted bytes hold a zero byte after " << text.size() << " of "
            << bytes.size() << "; the text ends there, as in the window (a wrong key or a damaged ciphertext?)\n";
    else if (Utf8ToAnsi(shown) != text)
        err << "cipherlet: warning: the decrypted bytes are not text in code page 936; bytes that do not "
               "decode are shown as U+FFFD, as in the window (a wrong key or a damaged ciphertext?)\n";
    return shown + "\n";
}

}  // namespace

int RunTextCommand(const Command& command, std::istream& in, std::ostream& out, std::ostream& err)
{
    try {
        std::string result;
        switch (command.kind) {
        case CommandKind::Help:
            result = HelpText();
            break;
        case CommandKind::Version:
            result = "Cipherlet " CIPHERLET_FILE_VERSION "\n";
            break;
        case CommandKind::Encrypt:
            result = Encrypt(command, in);
            break;
        case CommandKind::Decrypt:
            result = Decrypt(command, in, err);
            break;
        case CommandKind::UsageError:
            err << "cipherlet: " << command.error << "\n" << UsageSynopsis() << "Try 'cipherlet --help' for more.\n";
            return kExitUsage;
        case CommandKind::OpenWindow:
            err << "cipherlet: the window is not a text command\n";
            return kExitUsage;
        }
        out << result << std::flush;
        if (!out) {
            err << "cipherlet: cannot write the result\n";
            return kExitRefused;
        }
        return kExitDone;
    } catch (const Refusal& refusal) {
        err << "cipherlet: " << refusal.message << "\n";
        return kExitRefused;
    } catch (const std::exception& e) {
        err << "cipherlet: " << e.what() << "\n";
        return kExitRefused;
    }
}

}  // namespace app

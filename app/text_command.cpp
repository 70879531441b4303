#include "app/text_command.h"

#include "app/bounded_read.h"
#include "app/stdio_source.h"
#include "forms/rc4main/cipher_actions.h"
#include "platform/text/encoding.h"

#include <ostream>
#include <utility>

#ifndef CIPHERLET_FILE_VERSION
#error "CIPHERLET_FILE_VERSION comes from the build"
#endif

namespace app {

namespace {

// A refusal: its message goes to standard error and the status is 1.
struct Refusal {
    std::string message;
};

// The most UTF-8 bytes one code page 936 byte can come from: the euro sign
// is three bytes in UTF-8 and the one byte 0x80 in code page 936. Reading
// this many per byte, and room for a CRLF, is enough to tell whether a
// text fits; past that it cannot.
constexpr std::size_t kUtf8BytesPerByte = 3;
constexpr std::size_t kLineBreakBytes = 2;

constexpr std::size_t Utf8Bound(std::size_t codePageBytes)
{
    return kUtf8BytesPerByte * codePageBytes + kLineBreakBytes;
}

// The window reads at most this many digits from the ciphertext field.
constexpr std::size_t kHexDigitsRead = 2 * rc4main::kMessageBufferSize;

std::string DropOneLineBreak(std::string text)
{
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
    }
    return text;
}

// Drops the last character of `text` when it is cut short, as a bounded
// read can cut it.
std::string DropCutUtf8Tail(std::string text)
{
    std::size_t start = text.size();
    while (start > 0 && text.size() - start < 3 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80)
        --start;
    if (start == 0)
        return text;
    const unsigned lead = static_cast<unsigned char>(text[start - 1]);
    const std::size_t length = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 1;
    if (text.size() - (start - 1) < length)
        text.resize(start - 1);
    return text;
}

// The bytes of `source` when they can be used whole, less one trailing
// line break; `what` names the text in messages.
std::string ReadWhole(ByteSource& source, std::size_t bound, const std::string& what, std::size_t codePageBytes)
{
    BoundedRead read = ReadAtMost(source, bound);
    if (read.more)
        throw Refusal{what + " is too long: more than " + std::to_string(codePageBytes) +
                      " bytes in code page 936"};
    return DropOneLineBreak(std::move(read.bytes));
}

// The code page 936 bytes of a UTF-8 `text`, as a field holds them once
// it is typed or pasted. `what` names the text in messages.
AnsiString ToFieldBytes(const std::string& text, const char* what)
{
    // The converter marks what is not UTF-8 with U+FFFD; refusing keeps every byte.
    if (!IsValidUtf8(text))
        throw Refusal{std::string(what) + " is not valid UTF-8"};
    if (text.find('\0') != std::string::npos)
        throw Refusal{std::string(what) + " holds a zero byte, which the window's fields cannot hold"};
    if (text.find_first_of("\r\n") != std::string::npos)
        throw Refusal{std::string(what) + " holds a line break, which the window's single-line fields cannot hold"};
    return Utf8ToAnsi(text);
}

AnsiString KeyBytes(const Command& command)
{
    std::string text;
    if (command.key) {
        text = *command.key;
    } else {
        const std::string name = "the key file '" + *command.keyFile + "'";
        text = ReadWhole(*StdioSource::Open(*command.keyFile, name), Utf8Bound(rc4main::kKeyBytesUsed), name,
                         rc4main::kKeyBytesUsed);
    }
    const AnsiString key = ToFieldBytes(text, "the key");
    if (key.size() > rc4main::kKeyBytesUsed)
        throw Refusal{"the key is " + std::to_string(key.size()) +
                      " bytes in code page 936; RC4 uses at most 256, so the rest would change nothing"};
    return key;
}

std::string Encrypt(const Command& command, ByteSource& in)
{
    const AnsiString key = KeyBytes(command);
    const std::string text = command.input ? *command.input
                                           : ReadWhole(in, Utf8Bound(rc4main::kMessageBufferSize),
                                                       "standard input", rc4main::kMessageBufferSize);
    const AnsiString plaintext = ToFieldBytes(text, "the text");
    if (plaintext.size() > rc4main::kMessageBufferSize)
        throw Refusal{"the text is " + std::to_string(plaintext.size()) +
                      " bytes in code page 936; at most 512 fit the message buffer"};
    return rc4main::EncryptToHex(plaintext, key) + "\n";
}

// The ciphertext as the field would hold it. Past the digits the window
// reads, only enough is read to tell what follows them; a longer input is
// taken as its start.
std::string CiphertextInput(const Command& command, ByteSource& in)
{
    if (command.input)
        return *command.input;
    BoundedRead read = ReadAtMost(in, kHexDigitsRead + kLineBreakBytes);
    return read.more ? DropCutUtf8Tail(std::move(read.bytes)) : DropOneLineBreak(std::move(read.bytes));
}

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

std::string Decrypt(const Command& command, ByteSource& in, std::ostream& err)
{
    const AnsiString key = KeyBytes(command);
    const AnsiString hex = ToFieldBytes(CiphertextInput(command, in), "the ciphertext");
    const AnsiString bytes = rc4main::DecryptHexField(hex, key);
    const std::size_t digits = 2 * bytes.size();
    const bool moreDigits = hex.size() >= digits + 2 && IsHexDigit(hex[digits]) && IsHexDigit(hex[digits + 1]);
    if (moreDigits)
        err << "cipherlet: warning: the ciphertext holds more than " << kHexDigitsRead
            << " hexadecimal digits; the first 512 bytes are decrypted, as in the window\n";
    else if (hex.size() > digits)
        err << "cipherlet: warning: the ciphertext ends after " << digits
            << " hexadecimal digits; the rest is ignored\n";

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

int RunTextCommand(const Command& command, ByteSource& in, std::ostream& out, std::ostream& err)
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

#include "app/command_line.h"

#include <string_view>

namespace app {

namespace {

constexpr char kSynopsis[] =
    "usage: cipherlet\n"
    "       cipherlet encrypt (--key KEY | --key-file FILE) [TEXT]\n"
    "       cipherlet decrypt (--key KEY | --key-file FILE) [HEX]\n"
    "       cipherlet --help | --version\n";

constexpr char kDescription[] =
    "Without arguments, opens the window. 'encrypt' prints the RC4 ciphertext of\n"
    "TEXT as upper-case hexadecimal digits; 'decrypt' prints the text that HEX\n"
    "decrypts to. Both give exactly what the window's buttons give. Without TEXT\n"
    "or HEX they read standard input, less one trailing line break.\n"
    "\n"
    "  --key KEY        the key; other users can see it in the process list\n"
    "  --key-file FILE  read the key from FILE, less one trailing line break\n"
    "  --help           show this help\n"
    "  --version        show the version\n"
    "\n"
    "Text is read and written as UTF-8; the cipher works on its bytes in code\n"
    "page 936 (GBK, GB18030 beyond it), at most 512 bytes. On Windows, text\n"
    "piped in that is not UTF-8 is read in the console's code page (without a\n"
    "console, the ANSI code page), and a UTF-8 byte-order mark is skipped.\n"
    "\n"
    "RC4 is broken: do not use Cipherlet to protect anything real.\n"
    "\n"
    "Exit status: 0 done, 1 refused input or no display, 2 usage error.\n";

Command Of(CommandKind kind)
{
    Command command;
    command.kind = kind;
    return command;
}

Command UsageError(std::string error)
{
    Command command = Of(CommandKind::UsageError);
    command.error = std::move(error);
    return command;
}

bool IsHelp(std::string_view arg) { return arg == "--help" || arg == "-h"; }

// Reads the options and the one optional operand of encrypt or decrypt.
Command ParseCipherCommand(CommandKind kind, std::string_view name, std::span<const std::string> args)
{
    Command command = Of(kind);
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const bool isOption = !optionsEnded && arg.size() > 1 && arg[0] == '-';
        if (!isOption) {
            if (command.input)
                return UsageError(std::string(name) + " takes one " + (kind == CommandKind::Encrypt ? "TEXT" : "HEX") +
                                  ", not also '" + std::string(arg) + "' (quote a text with spaces)");
            command.input = std::string(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t equals = arg.find('=');
        const std::string_view option = arg.substr(0, equals);
        std::optional<std::string>* target = nullptr;
        if (option == "--key")
            target = &command.key;
        else if (option == "--key-file")
            target = &command.keyFile;
        else
            return UsageError("unknown option '" + std::string(arg) + "'");
        if (*target)
            return UsageError(std::string(option) + " is given twice");
        if (equals != std::string_view::npos)
            *target = std::string(arg.substr(equals + 1));
        else if (i + 1 < args.size())
            *target = args[++i];
        else
            return UsageError(std::string(option) + " needs a value");
    }
    if (command.key && command.keyFile)
        return UsageError("give either --key or --key-file, not both");
    if (!command.key && !command.keyFile)
        return UsageError(std::string(name) + " needs --key KEY or --key-file FILE");
    return command;
}

}  // namespace

const char* UsageSynopsis()
{
    return kSynopsis;
}

std::string HelpText()
{
    return std::string(kSynopsis) + "\n" + kDescription;
}

Command ParseCommandLine(std::span<const std::string> args)
{
    if (args.empty())
        return {};
    // --help wins wherever it stands before "--", so that it is always safe to add.
    for (const std::string& arg : args) {
        if (arg == "--")
            break;
        if (IsHelp(arg))
            return Of(CommandKind::Help);
    }
    const std::string& first = args[0];
    if (first == "--version")
        return args.size() == 1 ? Of(CommandKind::Version) : UsageError("--version takes no arguments");
    if (first == "encrypt")
        return ParseCipherCommand(CommandKind::Encrypt, first, args.subspan(1));
    if (first == "decrypt")
        return ParseCipherCommand(CommandKind::Decrypt, first, args.subspan(1));
    if (!first.empty() && first[0] == '-')
        return UsageError("unknown option '" + first + "'");
    return UsageError("unknown command '" + first + "'");
}

}  // namespace app

// What the arguments ask for: the window (no arguments), help, the
// version, or an encryption or decryption on the command line.
//
//   cipherlet
//   cipherlet encrypt (--key KEY | --key-file FILE) [TEXT]
//   cipherlet decrypt (--key KEY | --key-file FILE) [HEX]
//   cipherlet --help | --version
//
// Options take their value as the next argument or after '='; "--" ends the
// options, so that a TEXT may start with '-'.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace app {

enum class CommandKind { OpenWindow, Help, Version, Encrypt, Decrypt, UsageError };

struct Command {
    CommandKind kind = CommandKind::OpenWindow;
    std::optional<std::string> key;      // --key
    std::optional<std::string> keyFile;  // --key-file
    std::optional<std::string> input;    // TEXT or HEX; standard input without it
    std::string error;                   // what is wrong, for UsageError
};

// `args` without the program name.
Command ParseCommandLine(std::span<const std::string> args);

// The synopsis a usage error ends with, and the whole --help text.
const char* UsageSynopsis();
std::string HelpText();

}  // namespace app

// How the arguments are read. The command line test script runs the
// program itself; this table covers the parser's own corners.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using app::CommandKind;

struct Case {
    std::vector<std::string> args;
    CommandKind kind;
    std::optional<std::string> key;
    std::optional<std::string> keyFile;
    std::optional<std::string> input;
    std::string error = {};  // a part of the usage error's text
};

TEST(CommandLineParse, ReadsEachFormOfTheArguments)
{
    const Case cases[] = {
        {{}, CommandKind::OpenWindow, {}, {}, {}},
        {{"--help"}, CommandKind::Help, {}, {}, {}},
        {{"decrypt", "-h"}, CommandKind::Help, {}, {}, {}},
        {{"--version"}, CommandKind::Version, {}, {}, {}},
        {{"encrypt", "--key", "k", "text"}, CommandKind::Encrypt, "k", {}, "text"},
        {{"encrypt", "text", "--key=k"}, CommandKind::Encrypt, "k", {}, "text"},
        {{"encrypt", "--key="}, CommandKind::Encrypt, "", {}, {}},
        {{"encrypt", "--key=a=b"}, CommandKind::Encrypt, "a=b", {}, {}},
        {{"encrypt", "--key", "-x", "text"}, CommandKind::Encrypt, "-x", {}, "text"},  // a key may look like an option
        {{"encrypt", "--key", "--", "--", "-x"}, CommandKind::Encrypt, "--", {}, "-x"},
        {{"encrypt", "--key", "k", "--", "--help"}, CommandKind::Encrypt, "k", {}, "--help"},
        {{"encrypt", "--key", "k", "-"}, CommandKind::Encrypt, "k", {}, "-"},
        {{"encrypt", "--key", "k", ""}, CommandKind::Encrypt, "k", {}, ""},
        {{"decrypt", "--key-file", "f", "AB"}, CommandKind::Decrypt, {}, "f", "AB"},
        {{"decrypt", "--key-file=f"}, CommandKind::Decrypt, {}, "f", {}},
        {{"--bogus"}, CommandKind::UsageError, {}, {}, {}, "unknown option '--bogus'"},
        {{"-"}, CommandKind::UsageError, {}, {}, {}, "unknown option '-'"},
        {{"Encrypt"}, CommandKind::UsageError, {}, {}, {}, "unknown command 'Encrypt'"},
        {{"encrypt", "--key", "k", "-x"}, CommandKind::UsageError, {}, {}, {}, "unknown option '-x'"},
        {{"encrypt", "--keys=k"}, CommandKind::UsageError, {}, {}, {}, "unknown option '--keys=k'"},
        {{"encrypt", "--key-file"}, CommandKind::UsageError, {}, {}, {}, "--key-file needs a value"},
        {{"encrypt", "--key", "a", "--key", "b"}, CommandKind::UsageError, {}, {}, {}, "--key is given twice"},
        {{"decrypt", "AB"}, CommandKind::UsageError, {}, {}, {}, "decrypt needs --key KEY or --key-file FILE"},
        {{"decrypt", "--key", "k", "AB", "CD"}, CommandKind::UsageError, {}, {}, {}, "decrypt takes one HEX"},
        {{"--version", "--version"}, CommandKind::UsageError, {}, {}, {}, "--version takes no arguments"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& arg : c.args)
            line += " [" + arg + "]";
        SCOPED_TRACE(line);
        const app::Command command = app::ParseCommandLine(c.args);
        EXPECT_EQ(command.kind, c.kind);
        if (c.kind == CommandKind::UsageError) {
            EXPECT_NE(command.error.find(c.error), std::string::npos) << command.error;
            continue;
        }
        EXPECT_EQ(command.key, c.key);
        EXPECT_EQ(command.keyFile, c.keyFile);
        EXPECT_EQ(command.input, c.input);
    }
}

}  // namespace

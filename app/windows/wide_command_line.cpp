#include "app/windows/wide_command_line.h"

#include "app/windows/utf16.h"

#include <windows.h>
#include <shellapi.h>

#include <memory>

namespace app::windows {

namespace {

struct LocalFreeDeleter {
    void operator()(LPWSTR* p) const { LocalFree(p); }
};

}  // namespace

std::vector<std::string> SplitCommandLine(const wchar_t* commandLine)
{
    std::vector<std::string> args;
    int count = 0;
    const std::unique_ptr<LPWSTR, LocalFreeDeleter> argv(CommandLineToArgvW(commandLine, &count));
    if (!argv)
        return args;
    for (int i = 1; i < count; ++i)
        args.push_back(Utf16ToUtf8KeepingLoneSurrogates(argv.get()[i]));
    return args;
}

std::vector<std::string> CommandLineArguments()
{
    return SplitCommandLine(GetCommandLineW());
}

}  // namespace app::windows

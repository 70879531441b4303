// The program's arguments as Windows keeps them: the wide-character
// command line, split as CommandLineToArgvW splits it, in UTF-8 (an
// unpaired surrogate kept as its malformed bytes, refused as text). (The
// narrow argv of main holds them in the ANSI code page, where Chinese
// typed in a console of another code page arrives as '?'.)
#pragma once

#include <string>
#include <vector>

namespace app::windows {

// The arguments of `commandLine`, without the program's name.
std::vector<std::string> SplitCommandLine(const wchar_t* commandLine);

// The arguments of this process, without the program's name.
std::vector<std::string> CommandLineArguments();

}  // namespace app::windows

// Opens a file named in UTF-8 for reading bytes, as the system names its
// files: the name as it is where names are bytes, converted to UTF-16 where
// the system's own names are (Windows, whose narrow names are in the ANSI
// code page and cannot hold every character).
#pragma once

#include <cstdio>
#include <string>

namespace app {

// The open stream, or null with errno saying why (EILSEQ for a name that
// is not UTF-8 where it must be converted).
std::FILE* OpenForReading(const std::string& utf8Path);

}  // namespace app

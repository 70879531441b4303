// Opens a file named in UTF-8 for reading bytes, as the system names its
// files: the name as it is where names are bytes, converted to UTF-16 where
// the system's own names are (Windows, whose narrow names are in the ANSI
// code page and cannot hold every character).
#pragma once

#include <cstdio>
#include <string>

namespace app {

// The open stream, or null with `whyNot` saying why in words (the C
// library's, as "No such file or directory"). What the system opens but
// cannot then read faithfully is refused too (on Windows a pipe): an unread
// key must never pass for an empty one.
std::FILE* OpenForReading(const std::string& utf8Path, std::string& whyNot);

}  // namespace app

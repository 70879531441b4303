// The STRING selection target, which X defines as ISO Latin-1 text, for the
// programs that ask for nothing else or offer nothing else.
#pragma once

#include <string>
#include <string_view>

// Each character Latin-1 holds as its byte; any other character, and each
// run of bytes that is not UTF-8, as one '?'.
std::string Latin1FromUtf8(std::string_view utf8);
std::string Utf8FromLatin1(std::string_view latin1);

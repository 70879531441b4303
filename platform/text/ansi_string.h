// The framework's text type: a counted byte string (it may hold zero bytes)
// whose bytes are the text in code page 936, with GB18030 four-byte
// sequences for characters that code page cannot hold.
#pragma once

#include <string>

using AnsiString = std::string;

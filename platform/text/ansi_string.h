// The framework's text type: a counted byte string (it may hold zero bytes)
// whose bytes are the text in code page 936, with GB18030's forms for
// characters that code page cannot hold (encoding.h has the details).
#pragma once

#include <string>

using AnsiString = std::string;

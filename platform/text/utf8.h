// Single UTF-8 sequences, for code that walks UTF-8 text itself (the form
// description parser); whole texts convert with encoding.h.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Decodes the well-formed UTF-8 sequence at `pos` (< s.size()) of `s` (no
// overlong forms, no surrogates, nothing above U+10FFFF) into `cp`. Returns
// its length, or 0 when the bytes there are not such a sequence.
std::size_t DecodeUtf8(std::string_view s, std::size_t pos, char32_t& cp);

// Appends the Unicode scalar value `cp` in UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

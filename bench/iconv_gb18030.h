// The peer for the text conversion benchmark: conversions through iconv's
// GB18030 converter, done as the framework did them before it had its own
// tables (a converter opened per call, output first sized at four times the
// input, UTF-8 <-> ANSI by way of UTF-32).
#pragma once

#include <string>
#include <string_view>

namespace iconv_gb18030 {

std::u32string AnsiToUtf32(std::string_view ansi);
std::string AnsiToUtf8(std::string_view ansi);
std::string Utf8ToAnsi(std::string_view utf8);

}  // namespace iconv_gb18030

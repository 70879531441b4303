// UTF-8 and Windows' wide-character strings, for file names and registry text.
#pragma once

#include <string>

namespace gfx {

std::wstring WidePath(const std::string& utf8);  // empty when `utf8` is not UTF-8
std::string Utf8Of(const std::wstring& wide);

}  // namespace gfx

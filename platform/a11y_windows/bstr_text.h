// The bridge's texts between the nodes' UTF-8 and COM's BSTR (UTF-16).
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <string>

// A new BSTR the caller frees (SysFreeString); null when out of memory.
BSTR BstrFromUtf8(const std::string& utf8);
// An unpaired surrogate becomes U+FFFD.
std::string Utf8FromBstr(BSTR text);

// A function of a library the bridge loads when it starts (LoadLibraryExW),
// looked up by name; null when the library or the function is missing.
#pragma once

#include <windows.h>

template <typename Function>
Function LibraryFunction(HMODULE module, const char* name)
{
    return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

// The system services forms call, in their classic shapes, answered by the
// application's backend.
#pragma once

#include "platform/core/types.h"

#include <cstdint>

class NativeWindow;

using BOOL = int;
using UINT = unsigned int;
using HWND = NativeWindow*;
using HINSTANCE = std::intptr_t;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;
inline constexpr UINT SPI_GETWORKAREA = 0x0030;
// ShellExecuteA results of 32 or less are failures.
inline constexpr HINSTANCE SE_ERR_NOASSOC = 31;
inline constexpr HINSTANCE SE_ERR_ACCESSDENIED = 5;

// The pointer's position in screen coordinates.
BOOL GetCursorPos(TPoint* point);

// SPI_GETWORKAREA: `pvParam` points at a TRect that receives the part of
// the primary display that panels and docks leave free. When the system
// cannot tell, the whole primary display is reported, so that a size check
// against it still leaves the window usable. Other actions fail.
BOOL SystemParametersInfoA(UINT action, UINT param, void* pvParam, UINT winIni);

// Operation "open" on a web address shows it in the user's browser, without
// waiting; the result is above 32 when the browser could be started. Other
// operations fail.
HINSTANCE ShellExecuteA(HWND owner, const char* operation, const char* file, const char* parameters,
                        const char* directory, int showCommand);

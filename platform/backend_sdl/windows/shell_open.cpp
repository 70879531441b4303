#include "platform/backend_sdl/windows/shell_open.h"

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include <climits>

std::optional<std::wstring> WideFromUtf8(const std::string& utf8)
{
    if (utf8.empty())
        return std::wstring();
    if (utf8.size() > static_cast<std::size_t>(INT_MAX))
        return std::nullopt;
    const int size = static_cast<int>(utf8.size());
    const int wide = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (wide <= 0)
        return std::nullopt;
    std::wstring result(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, result.data(), wide);
    return result;
}

bool ShellOpen(const std::string& address, HWND owner, int showCommand)
{
    const std::optional<std::wstring> wide = WideFromUtf8(address);
    // An address with a zero inside would be cut short by the call.
    if (!wide || wide->empty() || wide->find(L'\0') != std::wstring::npos)
        return false;
    // The shell may hand the address to extensions it reaches through COM,
    // so the thread is in an apartment for the call (joining the one it
    // is already in, if any), as ShellExecute's documentation asks.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const HINSTANCE result = ShellExecuteW(owner, L"open", wide->c_str(), nullptr, nullptr, showCommand);
    if (SUCCEEDED(com))
        CoUninitialize();
    // Values above 32 mean success.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

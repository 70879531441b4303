#include "platform/a11y_windows/bstr_text.h"

#include <climits>

BSTR BstrFromUtf8(const std::string& utf8)
{
    if (utf8.empty() || utf8.size() > INT_MAX)
        return SysAllocString(L"");
    const int size = static_cast<int>(utf8.size());
    const int wide = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    BSTR text = SysAllocStringLen(nullptr, static_cast<UINT>(wide));
    if (text)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text, wide);
    return text;
}

std::string Utf8FromBstr(BSTR text)
{
    const UINT length = text ? SysStringLen(text) : 0;
    if (length == 0 || length > INT_MAX / 3)
        return {};
    const int wide = static_cast<int>(length);
    std::string utf8(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text, wide, nullptr, 0, nullptr, nullptr)),
                     '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, wide, utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr);
    return utf8;
}

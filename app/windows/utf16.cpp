#include "app/windows/utf16.h"

#include <windows.h>

#include <climits>

namespace app::windows {

std::string Utf16ToUtf8(std::wstring_view utf16)
{
    std::string utf8;
    if (utf16.empty() || utf16.size() > INT_MAX / 3)
        return utf8;
    const int length = static_cast<int>(utf16.size());
    utf8.resize(WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, nullptr, 0, nullptr, nullptr));
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, utf8.data(), static_cast<int>(utf8.size()), nullptr,
                        nullptr);
    return utf8;
}

std::string Utf16ToUtf8KeepingLoneSurrogates(std::wstring_view utf16)
{
    std::string utf8;
    std::size_t start = 0;  // of the well-formed run not yet converted
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const unsigned unit = utf16[i];
        if (unit < 0xD800 || unit > 0xDFFF)
            continue;
        const bool paired = unit < 0xDC00 && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF;
        if (paired) {
            ++i;
            continue;
        }
        utf8 += Utf16ToUtf8(utf16.substr(start, i - start));
        utf8 += static_cast<char>(0xE0 | (unit >> 12));
        utf8 += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (unit & 0x3F));
        start = i + 1;
    }
    return utf8 + Utf16ToUtf8(utf16.substr(start));
}

std::wstring Utf8ToUtf16(std::string_view utf8)
{
    std::wstring utf16;
    if (utf8.empty() || utf8.size() > INT_MAX)
        return utf16;
    const int length = static_cast<int>(utf8.size());
    utf16.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0));
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, utf16.data(), static_cast<int>(utf16.size()));
    return utf16;
}

std::optional<std::wstring> ExactUtf8ToUtf16(std::string_view utf8)
{
    std::wstring utf16;
    if (utf8.empty())
        return utf16;
    if (utf8.size() > INT_MAX)
        return std::nullopt;
    const int length = static_cast<int>(utf8.size());
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, nullptr, 0);
    if (n <= 0)
        return std::nullopt;
    utf16.resize(static_cast<std::size_t>(n));
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, utf16.data(), n);
    return utf16;
}

std::size_t WholeCharactersPrefix(std::string_view utf8)
{
    // Look back over at most three continuation bytes for the lead byte of
    // the last character and see whether all its bytes are there.
    const std::size_t size = utf8.size();
    for (std::size_t back = 1; back <= 4 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(utf8[size - back]);
        if ((byte & 0xC0) == 0x80)
            continue;  // a continuation byte
        const std::size_t needed = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return needed > back ? size - back : size;
    }
    return size;  // no lead byte close enough: not UTF-8, pass it on as it is
}

}  // namespace app::windows

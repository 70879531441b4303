#include "app/windows/input_decoding.h"

#include "app/windows/utf16.h"

#include <windows.h>

#include <climits>

namespace app::windows {

unsigned StandardInputCodePage()
{
    // 0 without a console.
    const unsigned console = GetConsoleCP();
    return console ? console : GetACP();
}

namespace {

bool IsText(std::string_view bytes, unsigned codePage)
{
    return bytes.empty() || MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(),
                                                static_cast<int>(bytes.size()), nullptr, 0) > 0;
}

}  // namespace

std::string InputAsUtf8(std::string_view bytes, bool complete, unsigned codePage)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        bytes.remove_prefix(kByteOrderMark.size());
    if (bytes.size() > INT_MAX)
        return std::string(bytes);
    const std::string_view whole = complete ? bytes : bytes.substr(0, WholeCharactersPrefix(bytes));
    if (IsText(whole, CP_UTF8) || !IsText(bytes, codePage))
        return std::string(bytes);
    const int length = static_cast<int>(bytes.size());
    std::wstring utf16(static_cast<std::size_t>(MultiByteToWideChar(codePage, 0, bytes.data(), length, nullptr, 0)),
                       L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), length, utf16.data(), static_cast<int>(utf16.size()));
    return Utf16ToUtf8(utf16);
}

}  // namespace app::windows

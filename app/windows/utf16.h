// UTF-8 and the UTF-16 of Windows' wide-character functions, both ways.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app::windows {

// An unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::wstring_view utf16);
// An unpaired surrogate becomes its own three bytes (ED A0 80 to ED BF BF),
// which are not UTF-8: for arguments, which the command line then refuses
// as malformed text, as it refuses bytes that are not UTF-8 on Linux.
std::string Utf16ToUtf8KeepingLoneSurrogates(std::wstring_view utf16);
// Bytes that are not UTF-8 become U+FFFD.
std::wstring Utf8ToUtf16(std::string_view utf8);
// Nothing when `utf8` is not UTF-8: for names, where a stand-in character
// would name something else.
std::optional<std::wstring> ExactUtf8ToUtf16(std::string_view utf8);

// How many bytes at the start of `utf8` end on a whole character: the rest
// is the beginning of a character whose other bytes have not come yet.
std::size_t WholeCharactersPrefix(std::string_view utf8);

}  // namespace app::windows

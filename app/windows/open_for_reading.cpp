#include "app/open_for_reading.h"

#include "app/windows/utf16.h"

#include <cerrno>
#include <optional>

namespace app {

std::FILE* OpenForReading(const std::string& utf8Path)
{
    // A lossy conversion could open another file than the one named.
    const std::optional<std::wstring> wide = windows::ExactUtf8ToUtf16(utf8Path);
    if (!wide) {
        errno = EILSEQ;
        return nullptr;
    }
    return ::_wfopen(wide->c_str(), L"rb");
}

}  // namespace app

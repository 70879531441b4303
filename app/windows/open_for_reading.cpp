#include "app/open_for_reading.h"

#include "app/windows/utf16.h"

#include <windows.h>

#include <io.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace app {

std::FILE* OpenForReading(const std::string& utf8Path, std::string& whyNot)
{
    // A lossy conversion could open another file than the one named.
    const std::optional<std::wstring> wide = windows::ExactUtf8ToUtf16(utf8Path);
    if (!wide) {
        whyNot = std::strerror(EILSEQ);
        return nullptr;
    }
    errno = 0;
    std::FILE* file = ::_wfopen(wide->c_str(), L"rb");
    if (!file) {
        whyNot = errno != 0 ? std::strerror(errno) : "cannot be opened";
        return nullptr;
    }
    // Files on a disk and devices (NUL, and Wine's /dev/zero) read as they
    // are. A pipe does not: Wine opens a FIFO without waiting for a writer
    // and its first read ends at once, empty.
    const DWORD type = GetFileType(reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(file))));
    if (type != FILE_TYPE_DISK && type != FILE_TYPE_CHAR) {
        std::fclose(file);
        whyNot = type == FILE_TYPE_PIPE ? "it is a pipe, which is not read here: give a file"
                                        : "it is not a file";
        return nullptr;
    }
    return file;
}

}  // namespace app

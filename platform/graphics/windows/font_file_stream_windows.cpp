// Reading font files with ReadFile at an offset (the file is opened by its
// wide-character name, so any folder name works).
#include "platform/graphics/font_file_stream.h"
#include "platform/graphics/windows/wide_path.h"

#include <windows.h>

namespace gfx {

std::unique_ptr<FontFileStream> FontFileStream::Open(const std::string& file)
{
    const std::wstring path = WidePath(file);
    if (path.empty())
        return nullptr;
    HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return nullptr;
    LARGE_INTEGER size{};
    // FreeType streams are sized in unsigned long (32 bits here): larger files are not fonts it can read.
    if (::GetFileType(handle) != FILE_TYPE_DISK || !::GetFileSizeEx(handle, &size) || size.QuadPart > 0x7FFFFFFF) {
        ::CloseHandle(handle);
        return nullptr;
    }
    FT_StreamDesc desc{};
    desc.pointer = handle;
    return std::unique_ptr<FontFileStream>(new FontFileStream(desc, static_cast<unsigned long>(size.QuadPart)));
}

FontFileStream::~FontFileStream() { ::CloseHandle(static_cast<HANDLE>(stream_.descriptor.pointer)); }

unsigned long FontFileStream::ReadSome(FT_StreamDesc file, unsigned long long offset, unsigned char* buffer,
                                       unsigned long count)
{
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD n = 0;
    if (!::ReadFile(static_cast<HANDLE>(file.pointer), buffer, count, &n, &at))
        return 0;
    return n;
}

}  // namespace gfx

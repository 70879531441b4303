#include "platform/graphics/windows/installed_fonts.h"

#include "platform/graphics/font_file_stream.h"
#include "platform/graphics/windows/wide_path.h"
#include "platform/text/ascii.h"

#include <windows.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <memory>
#include <string>

namespace gfx {

namespace {

constexpr const wchar_t* kFontsKey = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";

std::wstring FontsFolder()
{
    wchar_t windows[MAX_PATH] = {};
    const UINT n = ::GetWindowsDirectoryW(windows, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return L"C:\\Windows\\Fonts";
    return std::wstring(windows, n) + L"\\Fonts";
}

void ReadRegistry(HKEY root, const std::string& folder, std::vector<InstalledFace>& faces)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(root, kFontsKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    for (DWORD i = 0;; ++i) {
        wchar_t name[512];
        wchar_t data[MAX_PATH * 2];
        DWORD nameLength = sizeof(name) / sizeof(name[0]);
        DWORD dataBytes = sizeof(data) - sizeof(wchar_t);
        DWORD type = 0;
        const LONG status = ::RegEnumValueW(key, i, name, &nameLength, nullptr, &type,
                                            reinterpret_cast<BYTE*>(data), &dataBytes);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
            continue;  // too long for the buffers, or not a file name
        std::size_t length = dataBytes / sizeof(wchar_t);
        while (length > 0 && data[length - 1] == L'\0')
            --length;
        const std::string file = Utf8Of(std::wstring(data, length));
        for (InstalledFace& face : FacesOfRegistryEntry(Utf8Of(std::wstring(name, nameLength)), file)) {
            if (!IsFullPath(face.file))
                face.file = folder + "\\" + face.file;
            faces.push_back(std::move(face));
        }
    }
    ::RegCloseKey(key);
}

bool Listed(const std::vector<InstalledFace>& faces, const std::string& file)
{
    return std::any_of(faces.begin(), faces.end(), [&](const InstalledFace& f) {
        return EqualsIgnoringAsciiCase(f.file, file);
    });
}

// Every face of `file`, named by FreeType.
void ReadFile(FT_Library library, const std::string& file, std::vector<InstalledFace>& faces)
{
    std::unique_ptr<FontFileStream> stream = FontFileStream::Open(file);
    if (!stream)
        return;
    FT_Long count = 1;
    for (FT_Long index = 0; index < count; ++index) {
        FT_Open_Args args = stream->Args();
        FT_Face face = nullptr;
        if (FT_Open_Face(library, &args, index, &face) != 0)
            return;
        count = face->num_faces;
        if (face->family_name)
            faces.push_back(InstalledFace{face->family_name, (face->style_flags & FT_STYLE_FLAG_BOLD) != 0,
                                          (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0, file,
                                          static_cast<int>(index)});
        FT_Done_Face(face);
    }
}

void ReadUnlistedFiles(const std::wstring& folder, std::vector<InstalledFace>& faces)
{
    WIN32_FIND_DATAW entry{};
    HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE)
        return;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        ::FindClose(find);
        return;
    }
    do {
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        const std::string name = Utf8Of(entry.cFileName);
        const std::string file = Utf8Of(folder) + "\\" + name;
        if (IsOutlineFontFile(name) && !Listed(faces, file))
            ReadFile(library, file, faces);
    } while (::FindNextFileW(find, &entry));
    ::FindClose(find);
    FT_Done_FreeType(library);
}

}  // namespace

std::vector<InstalledFace> InstalledFonts()
{
    const std::wstring folder = FontsFolder();
    const std::string folderUtf8 = Utf8Of(folder);
    std::vector<InstalledFace> faces;
    ReadRegistry(HKEY_LOCAL_MACHINE, folderUtf8, faces);
    ReadRegistry(HKEY_CURRENT_USER, folderUtf8, faces);
    ReadUnlistedFiles(folder, faces);
    return faces;
}

}  // namespace gfx

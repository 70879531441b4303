#include "platform/graphics/windows/gdi_font_file.h"

#include "platform/graphics/windows/wide_path.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <iterator>

namespace gfx {

namespace {

// gdi32's font-file queries (exported since Windows 8, and by Wine); not in
// the SDK's headers, so declared here from their documented layout.
struct FontRealizationInfo {
    DWORD size;
    DWORD flags;
    DWORD cacheNumber;
    DWORD instanceId;
    DWORD fileCount;
    WORD faceIndex;
    WORD simulations;
};
struct FontFileInfo {
    FILETIME writeTime;
    LARGE_INTEGER size;
    WCHAR path[MAX_PATH + 8];
};
using GetFontRealizationInfoFunction = BOOL(WINAPI*)(HDC, FontRealizationInfo*);
using GetFontFileInfoFunction = BOOL(WINAPI*)(DWORD, DWORD, FontFileInfo*, SIZE_T, SIZE_T*);

bool SameName(const std::wstring& a, const std::wstring& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::towlower(a[i]) != std::towlower(b[i]))
            return false;
    }
    return true;
}

template <typename Function>
Function Gdi32(const char* name)
{
    HMODULE gdi = ::GetModuleHandleW(L"gdi32.dll");
    return gdi ? reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(gdi, name))) : nullptr;
}

int CALLBACK CountFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM count)
{
    ++*reinterpret_cast<int*>(count);
    return 0;  // one is enough
}

// Whether GDI lists a family of that name (English or localized): far
// cheaper than realizing a font, which for an unknown name loads the face
// that stands in for it.
bool Listed(HDC dc, const LOGFONTW& description)
{
    LOGFONTW family{};
    family.lfCharSet = DEFAULT_CHARSET;
    std::copy(std::begin(description.lfFaceName), std::end(description.lfFaceName), family.lfFaceName);
    int count = 0;
    ::EnumFontFamiliesExW(dc, &family, CountFamily, reinterpret_cast<LPARAM>(&count), 0);
    return count > 0;
}

}  // namespace

std::optional<InstalledFace> GdiFace(const std::string& family, bool bold, bool italic, bool orSubstitute)
{
    static const auto realization = Gdi32<GetFontRealizationInfoFunction>("GetFontRealizationInfo");
    static const auto fileInfo = Gdi32<GetFontFileInfoFunction>("GetFontFileInfo");
    const std::wstring name = WidePath(family);
    if (!realization || !fileInfo || name.empty() || name.size() >= LF_FACESIZE)
        return std::nullopt;
    LOGFONTW description{};
    description.lfHeight = -12;
    description.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    description.lfItalic = italic ? TRUE : FALSE;
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    name.copy(description.lfFaceName, name.size());
    HDC dc = ::CreateCompatibleDC(nullptr);
    if (dc && !orSubstitute && !Listed(dc, description)) {
        ::DeleteDC(dc);
        return std::nullopt;
    }
    HFONT font = ::CreateFontIndirectW(&description);
    InstalledFace face;
    if (font && dc) {
        HGDIOBJ old = ::SelectObject(dc, font);
        wchar_t chosen[LF_FACESIZE] = {};
        const int length = ::GetTextFaceW(dc, LF_FACESIZE, chosen);
        FontRealizationInfo info{};
        info.size = sizeof(info);
        FontFileInfo file{};
        SIZE_T needed = 0;
        const std::wstring chosenName(chosen, static_cast<std::size_t>(std::max(length - 1, 0)));
        // GDI answers any name with some face: only the one asked for, unless told.
        if (length > 1 && (orSubstitute || SameName(chosenName, name)) &&
            realization(dc, &info) && info.fileCount >= 1 && fileInfo(info.instanceId, 0, &file, sizeof(file), &needed)) {
            std::wstring path(file.path);
            if (path.rfind(L"\\??\\", 0) == 0)  // a native path
                path.erase(0, 4);
            // What GDI would fake is left to our own synthesis.
            face = InstalledFace{orSubstitute ? Utf8Of(chosenName) : family, bold && !(info.simulations & 1), italic && !(info.simulations & 2),
                                 Utf8Of(path), info.faceIndex};
        }
        ::SelectObject(dc, old);
    }
    if (dc)
        ::DeleteDC(dc);
    if (font)
        ::DeleteObject(font);
    if (face.file.empty())
        return std::nullopt;
    return face;
}

}  // namespace gfx

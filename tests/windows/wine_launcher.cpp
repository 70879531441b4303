// wine_launcher: starts a Windows program as Windows' own starters do
// (Explorer, a shortcut, cmd's start, a script's CreateProcessW) and checks
// what a user would see, from another process, through the system's own
// window functions. Run under Wine by wine_launcher_test.sh:
//
//   wine_launcher show N PROGRAM
//       starts PROGRAM with STARTF_USESHOWWINDOW and wShowWindow N; for 3
//       (maximised) its window must cover the work area, for 7 (minimised)
//       it must be iconic, for 1 it must show at its own size.
//   wine_launcher failure-box PROGRAM
//       PROGRAM must fail to open its window and say so in a message box
//       captioned "Cipherlet" with the stop icon and one button; the box is
//       answered and PROGRAM must end with status 1.
//   wine_launcher lone-surrogate PROGRAM
//       runs PROGRAM encrypt --key Key with a text holding an unpaired
//       surrogate in its wide command line: refused with status 1.
//
// Prints one line per check; exit status 0 when all hold.
#include "tests/windows/msaa_reader.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

using msaa_reader::Check;
using msaa_reader::Failures;
using msaa_reader::Narrow;

struct Started {
    PROCESS_INFORMATION process{};
    bool ok = false;
};

Started Start(std::wstring commandLine, int showCommand, HANDLE output = nullptr)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (showCommand >= 0) {
        startup.dwFlags |= STARTF_USESHOWWINDOW;
        startup.wShowWindow = static_cast<WORD>(showCommand);
    }
    if (output) {
        startup.dwFlags |= STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = output;
        startup.hStdError = output;
    }
    Started started;
    started.ok = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, output != nullptr, 0, nullptr, nullptr,
                                &startup, &started.process) != 0;
    return started;
}

struct WindowSearch {
    DWORD process;
    const wchar_t* className;  // null for any
    HWND found = nullptr;
};

BOOL CALLBACK Visit(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<WindowSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->process || !IsWindowVisible(window))
        return TRUE;
    wchar_t name[64] = L"";
    GetClassNameW(window, name, 64);
    if (search->className && std::wcscmp(name, search->className) != 0)
        return TRUE;
    search->found = window;
    return FALSE;
}

// The first visible top-level window of `process` (of `className`, if
// given), waited for up to 30 s.
HWND WaitForWindow(DWORD process, const wchar_t* className)
{
    for (int i = 0; i < 300; ++i) {
        WindowSearch search{process, className};
        EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
        if (search.found)
            return search.found;
        Sleep(100);
    }
    return nullptr;
}

std::string RectText(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}

int Show(int command, const std::wstring& program)
{
    const Started started = Start(L"\"" + program + L"\"", command);
    Check(started.ok, "started");
    if (!started.ok)
        return 1;
    const HWND window = WaitForWindow(started.process.dwProcessId, nullptr);
    Check(window != nullptr, "a window shows");
    if (window) {
        // The framework lays the form out and then shows and places it; a
        // moment for that to settle.
        Sleep(1500);
        RECT rect{};
        GetWindowRect(window, &rect);
        RECT work{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        const bool iconic = IsIconic(window) != 0;
        std::printf("     window %s, work area %s, iconic %d\n", RectText(rect).c_str(), RectText(work).c_str(),
                    iconic ? 1 : 0);
        if (command == SW_SHOWMAXIMIZED) {
            Check(!iconic && EqualRect(&rect, &work), "maximised: the window covers the work area", RectText(rect));
        } else if (command == SW_SHOWMINNOACTIVE) {
            Check(iconic, "minimised: the window is iconic");
        } else {
            Check(!iconic && !EqualRect(&rect, &work), "normal: the window has its own size", RectText(rect));
        }
    }
    TerminateProcess(started.process.hProcess, 0);
    WaitForSingleObject(started.process.hProcess, 10000);
    CloseHandle(started.process.hThread);
    CloseHandle(started.process.hProcess);
    return Failures() ? 1 : 0;
}

std::wstring WindowText(HWND window)
{
    wchar_t text[512] = L"";
    GetWindowTextW(window, text, 512);
    return text;
}

// The pixels of `width` x `height` at `x`, `y` of `dc` (0x00RRGGBB).
std::vector<DWORD> Pixels(HDC dc, int x, int y, int width, int height)
{
    const HDC memory = CreateCompatibleDC(dc);
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, dc, x, y, SRCCOPY);
    SelectObject(memory, old);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    std::vector<DWORD> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(), &format, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    for (DWORD& p : pixels)
        p &= 0xFFFFFF;
    return pixels;
}

// Whether the icon control `control` of another process shows `icon`
// (the control's own handle is good only in its process): its pixels on
// screen against the icon drawn here on the control's background.
bool ShowsIcon(HWND control, HICON icon)
{
    RECT rect{};
    GetWindowRect(control, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0)
        return false;
    const HDC screen = GetDC(nullptr);
    const std::vector<DWORD> shown = Pixels(screen, rect.left, rect.top, width, height);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    const DWORD background = shown.front();
    const HBRUSH brush = CreateSolidBrush(RGB(background >> 16, (background >> 8) & 0xFF, background & 0xFF));
    const RECT all{0, 0, width, height};
    FillRect(memory, &all, brush);
    DeleteObject(brush);
    DrawIconEx(memory, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
    const std::vector<DWORD> drawn = Pixels(memory, 0, 0, width, height);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return shown == drawn;
}

struct BoxParts {
    std::wstring text;
    HWND icon = nullptr;
    std::vector<HWND> buttons;
};

BOOL CALLBACK VisitPart(HWND child, LPARAM data)
{
    auto* parts = reinterpret_cast<BoxParts*>(data);
    wchar_t name[64] = L"";
    GetClassNameW(child, name, 64);
    if (_wcsicmp(name, L"Button") == 0) {
        parts->buttons.push_back(child);
    } else if (_wcsicmp(name, L"Static") == 0) {
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            parts->icon = child;
        else if (!WindowText(child).empty())
            parts->text = WindowText(child);
    }
    return TRUE;
}

int FailureBox(const std::wstring& program)
{
    const Started started = Start(L"\"" + program + L"\"", -1);
    Check(started.ok, "started");
    if (!started.ok)
        return 1;
    const HWND box = WaitForWindow(started.process.dwProcessId, L"#32770");
    Check(box != nullptr, "a message box shows");
    if (box) {
        Check(WindowText(box) == L"Cipherlet", "captioned with the title", Narrow(WindowText(box)));
        BoxParts parts;
        EnumChildWindows(box, VisitPart, reinterpret_cast<LPARAM>(&parts));
        Check(parts.text.find(L"cannot open a window") == 0, "the text says why", Narrow(parts.text));
        // Drawn once the box has been painted.
        Sleep(1000);
        Check(parts.icon && ShowsIcon(parts.icon, LoadIconW(nullptr, IDI_HAND)) &&
                  !ShowsIcon(parts.icon, LoadIconW(nullptr, IDI_EXCLAMATION)),
              "the stop icon");
        Check(parts.buttons.size() == 1, "one button", std::to_string(parts.buttons.size()));
        if (!parts.buttons.empty())
            PostMessageW(parts.buttons.front(), BM_CLICK, 0, 0);
    }
    const bool ended = WaitForSingleObject(started.process.hProcess, 20000) == WAIT_OBJECT_0;
    DWORD status = 0;
    GetExitCodeProcess(started.process.hProcess, &status);
    Check(ended && status == 1, "ends with status 1 once answered", std::to_string(status));
    if (!ended)
        TerminateProcess(started.process.hProcess, 0);
    CloseHandle(started.process.hThread);
    CloseHandle(started.process.hProcess);
    return Failures() ? 1 : 0;
}

int LoneSurrogate(const std::wstring& program)
{
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    CreatePipe(&read, &write, &inherit, 0);
    SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    const Started started = Start(L"\"" + program + L"\" encrypt --key Key a\xD800" L"b", -1, write);
    CloseHandle(write);
    Check(started.ok, "started");
    std::string output;
    char chunk[512];
    DWORD count = 0;
    while (ReadFile(read, chunk, sizeof chunk, &count, nullptr) && count > 0)
        output.append(chunk, count);
    CloseHandle(read);
    if (!started.ok)
        return 1;
    WaitForSingleObject(started.process.hProcess, 20000);
    DWORD status = 0;
    GetExitCodeProcess(started.process.hProcess, &status);
    Check(status == 1, "refused with status 1", std::to_string(status));
    Check(output.find("cipherlet: the text is not valid UTF-8") != std::string::npos, "as malformed text", output);
    CloseHandle(started.process.hThread);
    CloseHandle(started.process.hProcess);
    return Failures() ? 1 : 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"show" && argc == 4)
        return Show(_wtoi(argv[2]), argv[3]);
    if (command == L"failure-box" && argc == 3)
        return FailureBox(argv[2]);
    if (command == L"lone-surrogate" && argc == 3)
        return LoneSurrogate(argv[2]);
    std::fprintf(stderr, "usage: wine_launcher show N PROGRAM | failure-box PROGRAM | lone-surrogate PROGRAM\n");
    return 2;
}

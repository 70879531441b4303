#include "tests/windows/msaa_reader.h"

#include <cstdio>
#include <cwchar>

namespace msaa_reader {

int nonObjects = 0;

namespace {

int failures = 0;

}  // namespace

void Check(bool ok, const std::string& what, const std::string& detail)
{
    std::printf("%s %s%s%s\n", ok ? "ok  " : "FAIL", what.c_str(), detail.empty() ? "" : ": ", detail.c_str());
    std::fflush(stdout);
    if (!ok)
        ++failures;
}

int Failures()
{
    return failures;
}
std::vector<Event> events;

std::string Narrow(const std::wstring& wide)
{
    if (wide.empty())
        return {};
    std::string utf8(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                                                  nullptr, 0, nullptr, nullptr)),
                     '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(),
                        static_cast<int>(utf8.size()), nullptr, nullptr);
    return utf8;
}

VARIANT Self()
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = CHILDID_SELF;
    return v;
}

std::wstring TakeBstr(BSTR text)
{
    std::wstring s = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return s;
}

Element Read(IAccessible* object, int depth)
{
    Element e;
    e.object = object;
    e.depth = depth;
    BSTR text = nullptr;
    if (object->get_accName(Self(), &text) == S_OK)
        e.name = TakeBstr(text);
    VARIANT v;
    VariantInit(&v);
    if (SUCCEEDED(object->get_accRole(Self(), &v)) && v.vt == VT_I4)
        e.role = v.lVal;
    VariantClear(&v);
    text = nullptr;
    if (object->get_accValue(Self(), &text) == S_OK) {
        e.hasValue = true;
        e.value = TakeBstr(text);
    }
    if (SUCCEEDED(object->get_accState(Self(), &v)) && v.vt == VT_I4)
        e.state = v.lVal;
    VariantClear(&v);
    long x = 0, y = 0, w = 0, h = 0;
    if (SUCCEEDED(object->accLocation(&x, &y, &w, &h, Self())))
        e.location = {x, y, x + w, y + h};
    return e;
}

// Every element under `object`, depth first, `object` first.
void Walk(IAccessible* object, int depth, std::vector<Element>& all)
{
    object->AddRef();
    all.push_back(Read(object, depth));
    long count = 0;
    object->get_accChildCount(&count);
    if (count <= 0)
        return;
    std::vector<VARIANT> children(static_cast<std::size_t>(count));
    long got = 0;
    if (FAILED(AccessibleChildren(object, 0, count, children.data(), &got)))
        return;
    for (long i = 0; i < got; ++i) {
        VARIANT& child = children[static_cast<std::size_t>(i)];
        IAccessible* sub = nullptr;
        if (child.vt == VT_DISPATCH && child.pdispVal &&
            SUCCEEDED(child.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&sub)))) {
            Walk(sub, depth + 1, all);
            sub->Release();
        } else {
            ++nonObjects;
        }
        VariantClear(&child);
    }
}

std::string RoleName(long role)
{
    wchar_t text[64] = L"";
    GetRoleTextW(static_cast<DWORD>(role), text, 64);
    return Narrow(text);
}

std::string RectText(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}

// ---- WinEvents ------------------------------------------------------------------

namespace {

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    events.push_back({event, window, object, child, GetTickCount(), now.QuadPart});
}

}  // namespace

HWINEVENTHOOK HookEvents(DWORD process)
{
    return SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_VALUECHANGE, nullptr, OnEvent, process, 0,
                           WINEVENT_OUTOFCONTEXT);
}

// Turns the message loop (which delivers the events) for `ms`.
void Pump(DWORD ms)
{
    const DWORD end = GetTickCount() + ms;
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        const DWORD now = GetTickCount();
        if (static_cast<LONG>(end - now) <= 0)
            return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, end - now, QS_ALLINPUT);
    }
}

// The name of the element an event is about, as a reader finds it.
std::wstring NameOfEvent(const Event& e)
{
    IAccessible* object = nullptr;
    VARIANT child;
    VariantInit(&child);
    if (FAILED(AccessibleObjectFromEvent(e.window, static_cast<DWORD>(e.object), static_cast<DWORD>(e.child), &object,
                                         &child)) ||
        !object)
        return L"(none)";
    BSTR text = nullptr;
    std::wstring name;
    if (object->get_accName(child, &text) == S_OK)
        name = TakeBstr(text);
    object->Release();
    VariantClear(&child);
    return name;
}

// Waits up to 10 s for an event of kind `kind` about the element named
// `name`; gives its child id, or 0 (CHILDID_SELF is never a field's).
long WaitForEvent(DWORD kind, const std::wstring& name, std::size_t from)
{
    for (int i = 0; i < 1000; ++i) {
        for (std::size_t k = from; k < events.size(); ++k)
            if (events[k].event == kind && events[k].object == OBJID_CLIENT && NameOfEvent(events[k]) == name)
                return static_cast<long>(k);
        Pump(10);
    }
    return -1;
}

// ---- the program ------------------------------------------------------------

namespace {

struct WindowSearch {
    DWORD process;
    HWND found = nullptr;
};

BOOL CALLBACK Visit(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<WindowSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t title[64] = L"";
    GetWindowTextW(window, title, 64);
    if (owner == search->process && IsWindowVisible(window) && std::wcscmp(title, L"Cipherlet") == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

bool Start(const std::wstring& program, PROCESS_INFORMATION& process)
{
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    return CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process) != 0;
}

HWND WaitForWindow(DWORD process)
{
    for (int i = 0; i < 300; ++i) {
        WindowSearch search{process};
        EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
        if (search.found)
            return search.found;
        Sleep(100);
    }
    return nullptr;
}

const Element* Find(const std::vector<Element>& all, long role, const std::wstring& name)
{
    for (const Element& e : all)
        if (e.role == role && e.name == name)
            return &e;
    return nullptr;
}

std::wstring ValueOf(IAccessible* object)
{
    BSTR text = nullptr;
    return object->get_accValue(Self(), &text) == S_OK ? TakeBstr(text) : L"(no value)";
}

long StateOf(IAccessible* object)
{
    VARIANT v;
    VariantInit(&v);
    return SUCCEEDED(object->get_accState(Self(), &v)) && v.vt == VT_I4 ? v.lVal : 0;
}

void ReleaseAll(std::vector<Element>& all)
{
    for (Element& e : all)
        e.object->Release();
    all.clear();
}

}  // namespace msaa_reader

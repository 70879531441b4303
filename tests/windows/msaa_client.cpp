// msaa_client PROGRAM KEY TEXT CIPHERTEXT
// A screen reader's view of the program through MSAA, from another
// process, as oleacc gives it: starts PROGRAM, takes its window's client
// object (AccessibleObjectFromWindow), walks the whole tree
// (AccessibleChildren) reading every name, role, value, state and
// location, follows accNavigate, tests accHitTest, and listens for WinEvents
// (SetWinEventHook, out of context). Then, as a user of a screen reader
// would: focuses the key field (accSelect), sets the key and the text
// (put_accValue), presses RC4加密 (accDoDefaultAction) and reads the
// ciphertext field once its EVENT_OBJECT_VALUECHANGE arrives: it must be
// CIPHERTEXT, what the Linux program's command line gives. The child ids of
// the events must stay the same for each field.
//
// Prints the tree and one line per check; exit status 0 when all hold.
#include "tests/windows/msaa_reader.h"

#include <windows.h>
#include <oleacc.h>

#include <chrono>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

using namespace msaa_reader;


// The child id of the event at `index`; 0 (CHILDID_SELF, never a field's)
// for none.
LONG IdOf(long index)
{
    return index < 0 ? 0 : events[static_cast<std::size_t>(index)].child;
}

int Run(const std::wstring& program, const std::wstring& key, const std::wstring& text, const std::wstring& ciphertext)
{
    PROCESS_INFORMATION process{};
    if (!Start(program, process)) {
        Check(false, "started");
        return 1;
    }
    const HWND window = WaitForWindow(process.dwProcessId);
    Check(window != nullptr, "the window shows");
    if (!window) {
        TerminateProcess(process.hProcess, 1);
        return 1;
    }
    const HWINEVENTHOOK hook = HookEvents(process.dwProcessId);
    Check(hook != nullptr, "WinEvents hooked");

    IAccessible* client = nullptr;
    const HRESULT got = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                                   reinterpret_cast<void**>(&client));
    char hr[16];
    std::snprintf(hr, sizeof hr, "%#lx", static_cast<unsigned long>(got));
    Check(SUCCEEDED(got) && client, "the window's client object", hr);
    if (!client) {
        TerminateProcess(process.hProcess, 1);
        return 1;
    }

    // Walked twice: the first walk also sets up the proxies.
    std::vector<Element> all;
    double walkMs[2] = {};
    for (double& ms : walkMs) {
        ReleaseAll(all);
        const auto started = std::chrono::steady_clock::now();
        Walk(client, 0, all);
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    }
    for (const Element& e : all) {
        std::printf("     %*s%s '%s'%s%s state %#lx at %s\n", 2 * e.depth, "", RoleName(e.role).c_str(),
                    Narrow(e.name).c_str(), e.hasValue ? " value " : "",
                    e.hasValue ? ("'" + Narrow(e.value) + "'").c_str() : "", e.state, RectText(e.location).c_str());
    }
    std::printf("     %zu elements, walked in %.1f ms, again in %.1f ms\n", all.size(), walkMs[0], walkMs[1]);

    // The tree: the window's client with the form's controls in it.
    Check(all.front().role == ROLE_SYSTEM_CLIENT && all.front().name == L"Cipherlet", "the client object is the form",
          RoleName(all.front().role) + " '" + Narrow(all.front().name) + "'");
    RECT windowRect{};
    GetWindowRect(window, &windowRect);
    Check(EqualRect(&all.front().location, &windowRect), "the client covers the window", RectText(all.front().location));
    const wchar_t* entries[] = {L"明文数据", L"密钥", L"密文数据", L"解密结果"};
    const wchar_t* buttons[] = {L"RC4加密", L"RC4解密", L"关闭"};
    for (const wchar_t* name : entries) {
        const Element* e = Find(all, ROLE_SYSTEM_TEXT, name);
        Check(e != nullptr, "an editable text named " + Narrow(name));
        if (!e)
            continue;
        RECT inside{};
        Check(e->hasValue && (e->state & STATE_SYSTEM_FOCUSABLE) && !(e->state & STATE_SYSTEM_INVISIBLE) &&
                  IntersectRect(&inside, &e->location, &windowRect) && EqualRect(&inside, &e->location),
              "  with a value, focusable, shown, inside the window", RectText(e->location));
    }
    for (const wchar_t* name : buttons)
        Check(Find(all, ROLE_SYSTEM_PUSHBUTTON, name) != nullptr, "a push button named " + Narrow(name));
    Check(Find(all, ROLE_SYSTEM_LINK, L"点击获取源代码") != nullptr, "a link named 点击获取源代码");
    Check(Find(all, ROLE_SYSTEM_STATICTEXT, L"密钥：") != nullptr, "the label 密钥：");

    // Navigation agrees with the children: first child, then next to the end.
    {
        const Element* entry = Find(all, ROLE_SYSTEM_TEXT, L"密钥");
        IDispatch* parentDispatch = nullptr;
        IAccessible* parent = nullptr;
        if (entry && SUCCEEDED(entry->object->get_accParent(&parentDispatch)) && parentDispatch)
            parentDispatch->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&parent));
        std::vector<std::wstring> byChildren, byNavigation;
        if (parent) {
            std::vector<Element> sub;
            Walk(parent, 0, sub);
            for (const Element& e : sub)
                if (e.depth == 1)
                    byChildren.push_back(e.name);
            VARIANT at;
            VariantInit(&at);
            HRESULT step = parent->accNavigate(NAVDIR_FIRSTCHILD, Self(), &at);
            while (step == S_OK && at.vt == VT_DISPATCH) {
                IAccessible* child = nullptr;
                at.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&child));
                VariantClear(&at);
                if (!child)
                    break;
                byNavigation.push_back(Read(child, 0).name);
                step = child->accNavigate(NAVDIR_NEXT, Self(), &at);
                child->Release();
            }
            ReleaseAll(sub);
            parent->Release();
        }
        if (parentDispatch)
            parentDispatch->Release();
        std::string order;
        for (const std::wstring& name : byNavigation)
            order += Narrow(name) + " ";
        Check(!byChildren.empty() && byChildren == byNavigation, "accNavigate visits the children in order", order);
    }

    // A point in the middle of RC4加密 is that button.
    if (const Element* encrypt = Find(all, ROLE_SYSTEM_PUSHBUTTON, L"RC4加密")) {
        VARIANT hit;
        VariantInit(&hit);
        client->accHitTest((encrypt->location.left + encrypt->location.right) / 2,
                           (encrypt->location.top + encrypt->location.bottom) / 2, &hit);
        std::wstring name;
        if (hit.vt == VT_DISPATCH) {
            IAccessible* object = nullptr;
            hit.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&object));
            if (object) {
                name = Read(object, 0).name;
                object->Release();
            }
        }
        VariantClear(&hit);
        Check(name == L"RC4加密", "accHitTest finds RC4加密 at its middle", Narrow(name));
    }

    const Element* keyField = Find(all, ROLE_SYSTEM_TEXT, L"密钥");
    const Element* textField = Find(all, ROLE_SYSTEM_TEXT, L"明文数据");
    const Element* cipherField = Find(all, ROLE_SYSTEM_TEXT, L"密文数据");
    const Element* encrypt = Find(all, ROLE_SYSTEM_PUSHBUTTON, L"RC4加密");
    if (keyField && textField && cipherField && encrypt) {
        // Focus, as a reader moves it, and the focus events' child ids.
        std::size_t mark = events.size();
        Check(keyField->object->accSelect(SELFLAG_TAKEFOCUS, Self()) == S_OK, "accSelect focuses the key field");
        const LONG keyId = IdOf(WaitForEvent(EVENT_OBJECT_FOCUS, L"密钥", mark));
        Check(keyId != 0, "EVENT_OBJECT_FOCUS for the key field", "child id " + std::to_string(keyId));
        Check(StateOf(keyField->object) & STATE_SYSTEM_FOCUSED, "the key field is focused");
        mark = events.size();
        textField->object->accSelect(SELFLAG_TAKEFOCUS, Self());
        const LONG textId = IdOf(WaitForEvent(EVENT_OBJECT_FOCUS, L"明文数据", mark));
        Check(textId != 0 && textId != keyId, "EVENT_OBJECT_FOCUS for the text field, with its own id",
              std::to_string(textId));
        Check(!(StateOf(keyField->object) & STATE_SYSTEM_FOCUSED), "the key field is no longer focused");
        mark = events.size();
        keyField->object->accSelect(SELFLAG_TAKEFOCUS, Self());
        Check(IdOf(WaitForEvent(EVENT_OBJECT_FOCUS, L"密钥", mark)) == keyId, "the key field's id stays the same");

        // Values set as a reader sets them, each with its value event.
        BSTR keyText = SysAllocString(key.c_str());
        BSTR textText = SysAllocString(text.c_str());
        mark = events.size();
        Check(keyField->object->put_accValue(Self(), keyText) == S_OK, "put_accValue sets the key");
        Check(IdOf(WaitForEvent(EVENT_OBJECT_VALUECHANGE, L"密钥", mark)) == keyId,
              "EVENT_OBJECT_VALUECHANGE for the key field, with its id");
        Check(ValueOf(keyField->object) == key, "the key field reads back", Narrow(ValueOf(keyField->object)));
        mark = events.size();
        textField->object->put_accValue(Self(), textText);
        Check(IdOf(WaitForEvent(EVENT_OBJECT_VALUECHANGE, L"明文数据", mark)) == textId,
              "EVENT_OBJECT_VALUECHANGE for the text field, with its id");
        Check(ValueOf(textField->object) == text, "the text field reads back", Narrow(ValueOf(textField->object)));
        SysFreeString(keyText);
        SysFreeString(textText);

        // RC4加密 pressed through MSAA.
        BSTR action = nullptr;
        encrypt->object->get_accDefaultAction(Self(), &action);
        Check(TakeBstr(action) == L"Press", "RC4加密's default action is Press");
        mark = events.size();
        Check(encrypt->object->accDoDefaultAction(Self()) == S_OK, "accDoDefaultAction presses RC4加密");
        Check(WaitForEvent(EVENT_OBJECT_VALUECHANGE, L"密文数据", mark) >= 0,
              "EVENT_OBJECT_VALUECHANGE for the ciphertext field");
        const std::wstring got = ValueOf(cipherField->object);
        Check(got == ciphertext, "the ciphertext is the command line's", Narrow(got) + " against " + Narrow(ciphertext));
    }

    Check(nonObjects == 0, "every child is an object of its own", std::to_string(nonObjects) + " not");
    ReleaseAll(all);
    client->Release();
    UnhookWinEvent(hook);
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return Failures() ? 1 : 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: msaa_client PROGRAM KEY TEXT CIPHERTEXT\n");
        return 2;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const int status = Run(argv[1], argv[2], argv[3], argv[4]);
    std::printf("%s: %d failed\n", status ? "FAIL" : "PASS", Failures());
    CoUninitialize();
    return status;
}

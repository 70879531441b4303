// What a screen reader does through oleacc, for the tests and the benchmark
// of the Windows program's MSAA objects from another process: start the
// program and find its window, read an element, walk the tree as
// AccessibleChildren gives it, and hear WinEvents (SetWinEventHook, out of
// context, delivered by Pump).
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <string>
#include <vector>

namespace msaa_reader {

std::string Narrow(const std::wstring& wide);

// Prints "ok" or "FAIL" with `what` (and `detail`) on a line of its own and
// counts the failures (Failures()), for the test programs' checks.
void Check(bool ok, const std::string& what, const std::string& detail = {});
int Failures();
VARIANT Self();
// The text of `text`, which is freed.
std::wstring TakeBstr(BSTR text);

struct Element {
    IAccessible* object = nullptr;  // one reference of its own (Release)
    std::wstring name;
    long role = 0;
    bool hasValue = false;
    std::wstring value;
    long state = 0;
    RECT location{};
    int depth = 0;
};

// Name, role, value, state and location of `object`, which the element
// holds without a reference of its own.
Element Read(IAccessible* object, int depth);
// Every element under `object`, depth first, `object` first, each holding
// a reference (ReleaseAll); counts in nonObjects the children that were
// not objects of their own.
extern int nonObjects;
void Walk(IAccessible* object, int depth, std::vector<Element>& all);
void ReleaseAll(std::vector<Element>& all);

std::string RoleName(long role);
std::string RectText(const RECT& r);

struct Event {
    DWORD event;
    HWND window;
    LONG object;
    LONG child;
    DWORD time;  // GetTickCount's, when it was heard
    LONGLONG heard;  // QueryPerformanceCounter's, when it was heard
};
// What the hook has heard, in order.
extern std::vector<Event> events;
// Hooks the events of `process` from EVENT_OBJECT_FOCUS to _VALUECHANGE.
HWINEVENTHOOK HookEvents(DWORD process);
// Turns the message loop (which delivers the events) for `ms`.
void Pump(DWORD ms);
// The name of the element an event is about, as a reader finds it.
std::wstring NameOfEvent(const Event& e);
// Waits up to 10 s for an event of `kind` about the element named `name`,
// among those heard from index `from` on; its index, or -1.
long WaitForEvent(DWORD kind, const std::wstring& name, std::size_t from);

// Starts `program`; its first visible window titled Cipherlet, waited for
// up to 30 s (null if none showed).
bool Start(const std::wstring& program, PROCESS_INFORMATION& process);
HWND WaitForWindow(DWORD process);

const Element* Find(const std::vector<Element>& all, long role, const std::wstring& name);
std::wstring ValueOf(IAccessible* object);
long StateOf(IAccessible* object);

}  // namespace msaa_reader

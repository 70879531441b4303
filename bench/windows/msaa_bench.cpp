// msaa_bench PROGRAM [ROUNDS]
// What a screen reader pays for the program's MSAA objects, from another
// process under Wine, beside the same reads of Wine's own Notepad (a
// window of system controls, whose MSAA objects oleacc makes in the
// reader's process and which answer through window messages):
//   first request   AccessibleObjectFromWindow on the window, the first
//                   time (the bridge starts then)
//   one call        get_accRole of the client object, median of 500
//   whole walk      every element's name, role, value, state and location
//                   through AccessibleChildren, median and best of ROUNDS
//   key to event    a character posted to the focused field (WM_CHAR) to
//                   its EVENT_OBJECT_VALUECHANGE heard here, median and
//                   worst of ROUNDS
// Built with the Windows tests (tests/windows/msaa_reader.h); run by
// tools/msaa_bench.sh on a virtual display.
#include "tests/windows/msaa_reader.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

using namespace msaa_reader;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Figures {
    double firstRequestMs = 0;
    double callUs = 0;
    double walkMs = 0;
    double bestWalkMs = 0;
    std::size_t elements = 0;
};

IAccessible* ClientOf(HWND window)
{
    IAccessible* client = nullptr;
    AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                               reinterpret_cast<void**>(&client));
    return client;
}

Figures Measure(HWND window, int rounds, IAccessible** kept)
{
    Figures f;
    auto start = Clock::now();
    IAccessible* client = ClientOf(window);
    f.firstRequestMs = Ms(Clock::now() - start);
    if (!client)
        return f;
    std::vector<double> calls;
    for (int i = 0; i < 500; ++i) {
        VARIANT role;
        VariantInit(&role);
        start = Clock::now();
        client->get_accRole(Self(), &role);
        calls.push_back(Ms(Clock::now() - start) * 1000);
    }
    f.callUs = Median(calls);
    std::vector<double> walks;
    for (int i = 0; i < rounds; ++i) {
        std::vector<Element> all;
        start = Clock::now();
        Walk(client, 0, all);
        walks.push_back(Ms(Clock::now() - start));
        f.elements = all.size();
        ReleaseAll(all);
    }
    f.walkMs = Median(walks);
    f.bestWalkMs = *std::min_element(walks.begin(), walks.end());
    *kept = client;
    return f;
}

// The first visible top-level window of `process`, waited for up to 30 s.
HWND AnyWindowOf(DWORD process)
{
    struct Search {
        DWORD process;
        HWND found;
    } search{process, nullptr};
    for (int i = 0; i < 300 && !search.found; ++i) {
        EnumWindows(
            [](HWND w, LPARAM data) -> BOOL {
                auto* s = reinterpret_cast<Search*>(data);
                DWORD owner = 0;
                GetWindowThreadProcessId(w, &owner);
                if (owner == s->process && IsWindowVisible(w)) {
                    s->found = w;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        if (!search.found)
            Sleep(100);
    }
    return search.found;
}

void Print(const char* who, const Figures& f)
{
    std::printf("%-22s %9.2f ms %10.1f us %9.2f ms %9.2f ms %9zu\n", who, f.firstRequestMs, f.callUs, f.walkMs,
                f.bestWalkMs, f.elements);
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: msaa_bench PROGRAM [ROUNDS]\n");
        return 2;
    }
    const int rounds = argc > 2 ? _wtoi(argv[2]) : 30;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    PROCESS_INFORMATION cipherlet{};
    PROCESS_INFORMATION notepad{};
    if (!Start(argv[1], cipherlet) || !Start(L"notepad.exe", notepad)) {
        std::fprintf(stderr, "msaa_bench: cannot start the programs\n");
        return 1;
    }
    const HWND window = WaitForWindow(cipherlet.dwProcessId);
    const HWND peer = AnyWindowOf(notepad.dwProcessId);
    if (!window || !peer) {
        std::fprintf(stderr, "msaa_bench: a window did not show\n");
        return 1;
    }
    const HWINEVENTHOOK hook = HookEvents(cipherlet.dwProcessId);
    Sleep(500);  // both settled

    IAccessible* client = nullptr;
    IAccessible* peerClient = nullptr;
    const Figures ours = Measure(window, rounds, &client);
    const Figures theirs = Measure(peer, rounds, &peerClient);
    std::printf("%-22s %12s %13s %12s %12s %9s\n", "", "first request", "one call", "walk", "best walk", "elements");
    Print("Cipherlet (MSAA bridge)", ours);
    Print("Notepad (system controls)", theirs);

    // Key to event: characters typed into the plaintext field.
    std::vector<double> latencies;
    std::vector<Element> all;
    if (client)
        Walk(client, 0, all);
    if (const Element* field = Find(all, ROLE_SYSTEM_TEXT, L"明文数据")) {
        std::size_t mark = events.size();
        // (It has the focus from the start: no focus event to wait for.)
        field->object->accSelect(SELFLAG_TAKEFOCUS, Self());
        // Typed keys reach a field of the active window only.
        SetForegroundWindow(window);
        Pump(200);
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        for (int i = 0; i < rounds; ++i) {
            mark = events.size();
            LARGE_INTEGER sent;
            QueryPerformanceCounter(&sent);
            // A character, as the window procedure gets a key's.
            PostMessageW(window, WM_CHAR, L'x', 1);
            bool heard = false;
            for (int wait = 0; wait < 5000 && !heard; ++wait) {
                Pump(1);
                for (std::size_t k = mark; k < events.size() && !heard; ++k)
                    if (events[k].event == EVENT_OBJECT_VALUECHANGE) {
                        heard = true;
                        latencies.push_back(static_cast<double>(events[k].heard - sent.QuadPart) * 1000.0 /
                                            static_cast<double>(frequency.QuadPart));
                    }
            }
        }
    }
    if (all.empty())
        std::printf("the tree could not be walked for the key test\n");
    ReleaseAll(all);
    if (latencies.empty()) {
        std::printf("key to EVENT_OBJECT_VALUECHANGE: no event heard\n");
    } else {
        std::printf("key to EVENT_OBJECT_VALUECHANGE: median %.2f ms, worst %.2f ms (%zu of %d heard)\n",
                    Median(latencies), *std::max_element(latencies.begin(), latencies.end()), latencies.size(), rounds);
    }

    if (client)
        client->Release();
    if (peerClient)
        peerClient->Release();
    UnhookWinEvent(hook);
    TerminateProcess(cipherlet.hProcess, 0);
    TerminateProcess(notepad.hProcess, 0);
    CoUninitialize();
    return 0;
}

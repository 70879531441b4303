#include "bench/startup/first_frame_report.h"

#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

long long Microseconds(const FILETIME& t)
{
    ULARGE_INTEGER value;
    value.LowPart = t.dwLowDateTime;
    value.HighPart = t.dwHighDateTime;
    return static_cast<long long>(value.QuadPart / 10);  // 100 ns units
}

// STARTUP_BENCH_EXIT=1: the program ends right here, without its teardown,
// so that a profiler counts exactly the span up to the first frame.
void ExitIfAsked()
{
    const char* exit = std::getenv("STARTUP_BENCH_EXIT");
    if (exit && std::strcmp(exit, "1") == 0)
        std::_Exit(0);
}

}  // namespace

void ReportFirstFrame()
{
    FILETIME created{}, exited{}, kernel{}, user{};
    long long cpu = 0;
    if (GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        cpu = Microseconds(kernel) + Microseconds(user);
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    long long workingSet = 0;
    long long privateBytes = 0;
    if (GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory)) {
        workingSet = static_cast<long long>(memory.WorkingSetSize / 1024);
        privateBytes = static_cast<long long>(memory.PagefileUsage / 1024);  // the private commit
    }
    std::printf("READY cpu_us=%lld rss_kib=%lld pss_kib=%lld\n", cpu, workingSet, privateBytes);
    std::fflush(stdout);
    ExitIfAsked();
}

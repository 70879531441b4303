#include "bench/startup/first_frame_report.h"

#include "bench/startup/first_frame_line.h"

#include <windows.h>
#include <psapi.h>

namespace {

long long Microseconds(const FILETIME& t)
{
    ULARGE_INTEGER value;
    value.LowPart = t.dwLowDateTime;
    value.HighPart = t.dwHighDateTime;
    return static_cast<long long>(value.QuadPart / 10);  // 100 ns units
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
    PrintFirstFrameLine(cpu, workingSet, privateBytes);
}

#include "bench/startup/first_frame_report.h"

#include "bench/startup/first_frame_line.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstring>

namespace {

long long Microseconds(const timeval& t)
{
    return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_usec;
}

// The value in kB of the line "<field>:  <value> kB" of smaps_rollup.
long long RollupKib(const char* field)
{
    std::FILE* rollup = std::fopen("/proc/self/smaps_rollup", "r");
    if (!rollup)
        return 0;
    long long value = 0;
    char line[256];
    const std::size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, rollup)) {
        if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
            std::sscanf(line + length + 1, "%lld", &value);
            break;
        }
    }
    std::fclose(rollup);
    return value;
}

}  // namespace

void ReportFirstFrame()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    PrintFirstFrameLine(Microseconds(usage.ru_utime) + Microseconds(usage.ru_stime), RollupKib("Rss"), RollupKib("Pss"));
}

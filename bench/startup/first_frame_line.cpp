#include "bench/startup/first_frame_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

void PrintFirstFrameLine(long long cpuMicroseconds, long long rssKib, long long pssKib)
{
    std::printf("READY cpu_us=%lld rss_kib=%lld pss_kib=%lld\n", cpuMicroseconds, rssKib, pssKib);
    std::fflush(stdout);
    // The program ends right here, without its teardown, so that a profiler
    // counts exactly the span up to the first frame.
    const char* exit = std::getenv("STARTUP_BENCH_EXIT");
    if (exit && std::strcmp(exit, "1") == 0)
        std::_Exit(0);
}

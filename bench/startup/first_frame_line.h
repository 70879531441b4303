// The READY line of first_frame_report.h, from the figures each platform
// measures in its own way; then the exit that STARTUP_BENCH_EXIT=1 asks for.
#pragma once

void PrintFirstFrameLine(long long cpuMicroseconds, long long rssKib, long long pssKib);

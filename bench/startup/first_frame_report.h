// What each start-up peer prints once its first frame is on screen, for
// tools/startup_bench.sh: "READY cpu_us=<user + system CPU time so far>
// rss_kib=<resident set> pss_kib=<proportional set>", the memory figures
// from /proc/self/smaps_rollup at that moment (0 where it cannot be read).
// On Windows (first_frame_report_windows.cpp) rss_kib is the working set
// and pss_kib the private bytes, which Windows has in place of a
// proportional set. With STARTUP_BENCH_EXIT=1 in the environment the
// program exits (status 0) right after printing it.
#pragma once

void ReportFirstFrame();

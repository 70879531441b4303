// What each start-up peer prints once its first frame is on screen, for
// tools/startup_bench.sh: "READY cpu_us=<user + system CPU time so far>
// rss_kib=<resident set> pss_kib=<proportional set>", the memory figures
// from /proc/self/smaps_rollup at that moment (0 where it cannot be read).
#pragma once

void ReportFirstFrame();

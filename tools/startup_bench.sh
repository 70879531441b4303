#!/usr/bin/env bash
# tools/startup_bench.sh [RUNS] [BUILD-DIR]
# tools/startup_bench.sh --callgrind [BUILD-DIR]
# tools/startup_bench.sh --windows [RUNS] [BUILD-DIR]
# Start-up to the first frame, side by side, on a virtual X display (Xvfb,
# no window manager) for programs of the same window size, 415x322 (all in
# bench/startup/):
#   bare_window       a bare SDL2 window, filled and presented once
#   cipherlet_window  Cipherlet's own start-up (forms, pictures, fonts)
#   gtk_window        a minimal GTK 3 window: an entry, a label, a button
#   FLTK              the same in FLTK 1.3 (fltk_window)
#   Qt                the same in Qt 5 widgets, without OpenGL (qt_window)
# and Cipherlet once more at scale 2 as on a high-density screen
# (cipherlet_2x: CIPHERLET_SCALE=2, 830x644 pixels), the GTK window once
# more as the first GTK program on the display (gtk_first), and Cipherlet
# once more as at its first start on the machine (cipherlet_cold: its cache
# folder is removed before each of its starts, so the font matches, Xlib's
# Compose table and the first frame's pictures and glyphs are all worked out
# and kept again). Cipherlet's other rows start with what their earlier
# runs kept, each row in a cache folder of its own (as one user's desktop
# keeps one; builds and scales would otherwise take each other's files for
# stale), filled by one start before the first round. With STARTUP_BENCH_BASELINE in the environment, other builds of
# cipherlet_window run too, for a before/after comparison in the same run:
# a path (row "baseline"), or several LABEL=PATH separated by spaces (with
# --windows, other builds' cipherlet_window.exe). GTK 3 probes the display's
# OpenGL visuals once and keeps the answer on the root window (the
# GDK_VISUALS property), so on a desktop every GTK program after the first
# starts without loading OpenGL; gtk_first has the property removed before
# it starts, as on a new display.
#
# Each of RUNS rounds (default 20) starts each program once, in an order
# that rotates from round to round, and takes the wall time from just
# before the start until its READY line is read; the line gives the CPU time
# (user + system) and the RSS and PSS (from /proc/self/smaps_rollup) at the
# first frame. Then the program is ended. Prints the medians and the ratios
# to the bare window and to the peers.
#
# The programs run as a user does: run as root, the script starts them as
# the user nobody (STARTUP_BENCH_USER names another; "root" keeps root),
# with a home and cache folder of the benchmark's own. Xlib keeps no parsed
# Compose table for root, so as root Cipherlet would parse it at every
# start, which no user's start does.
#
# With --callgrind: one start of each program under callgrind (valgrind),
# after one start that fills what Cipherlet keeps, each ending right after
# its first frame (STARTUP_BENCH_EXIT=1, which every program here obeys), and
# prints the instructions each executed up to there. The counts repeat to a
# few thousandths from run to run, where wall times on a busy machine do not.
#
# Without BUILD-DIR it builds the programs in release mode in
# build-startup/, linked as by default (shared libstdc++ and libjpeg); with
# CIPHERLET_STATIC_LINKING=ON in the environment, in build-startup-static/
# with static linking. With BUILD-DIR they must already be built there
# (the peers whose toolkits are missing are left out).
#
# With --windows: the Windows builds of bare_window and cipherlet_window
# (and cipherlet_2x) under Wine on the same kind of display, built as
# tools/windows.sh builds the program, in build-windows-startup/; one Wine
# server is kept up for the whole run, so each start pays only its own
# loading. Memory there is the working set (RSS) and the private bytes (in
# the PSS column).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=timed
case ${1:-} in
  --windows) mode=windows; shift ;;
  --callgrind) mode=callgrind; shift ;;
esac
if [ "$mode" = callgrind ]; then
  runs=1
  build=${1:-}
else
  runs=${1:-20}
  build=${2:-}
fi
if [ "$mode" = windows ]; then
  if [ -z "$build" ]; then
    bash tools/deps.sh windows display
    libs=$(bash tools/windows_libs.sh | tail -n 1)
    build=build-windows-startup
    cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
      -DCIPHERLET_WINDOWS_LIBS="$libs" -DCMAKE_BUILD_TYPE=Release -DCIPHERLET_TESTS=OFF -DCIPHERLET_BENCH=ON >/dev/null
    cmake --build "$build" --target bare_window cipherlet_window >/dev/null
  fi
  . tools/wine_env.sh
  for name in bare_window cipherlet_window; do
    [ -f "$build/bench/startup/$name.exe" ] || { echo "$0: $build/bench/startup/$name.exe is missing" >&2; exit 1; }
  done
elif [ -z "$build" ]; then
  bash tools/deps.sh
  static=${CIPHERLET_STATIC_LINKING:-OFF}
  build=build-startup
  [ "$static" = ON ] && build=build-startup-static
  # Not -Werror: GCC 12 at -O3 warns falsely (-Wrestrict) in code outside these programs.
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCIPHERLET_STATIC_LINKING="$static" >/dev/null
  cmake --build "$build" --target bare_window cipherlet_window gtk_window fltk_window qt_window >/dev/null
fi
bin=$build/bench/startup
if [ "$mode" != windows ]; then
  for name in bare_window cipherlet_window; do
    [ -x "$bin/$name" ] || { echo "$0: $bin/$name is missing" >&2; exit 1; }
  done
fi

# The rows, each with the program it starts (program[NAME]) and what is done
# before each start (see measure).
declare -A program
kept_rows=(cipherlet_window cipherlet_2x)  # the rows that start with what earlier runs kept
if [ "$mode" = windows ]; then
  names=(bare_window cipherlet_window cipherlet_2x)
  program=([bare_window]=$bin/bare_window.exe [cipherlet_window]=$bin/cipherlet_window.exe
           [cipherlet_2x]=$bin/cipherlet_window.exe)
else
  names=(bare_window cipherlet_window)
  program=([bare_window]=$bin/bare_window [cipherlet_window]=$bin/cipherlet_window
           [cipherlet_2x]=$bin/cipherlet_window [cipherlet_cold]=$bin/cipherlet_window
           [gtk_window]=$bin/gtk_window [gtk_first]=$bin/gtk_window [FLTK]=$bin/fltk_window [Qt]=$bin/qt_window)
  for name in gtk_window FLTK Qt; do
    [ -x "${program[$name]}" ] && names+=("$name")
  done
  names+=(cipherlet_2x)
  [ -x "${program[gtk_window]}" ] && names+=(gtk_first)
  names+=(cipherlet_cold)
fi
for baseline in ${STARTUP_BENCH_BASELINE:-}; do
  label=baseline
  if [[ $baseline == *=* ]]; then
    label=${baseline%%=*}
    baseline=${baseline#*=}
  fi
  [ -e "$baseline" ] || { echo "$0: the baseline $baseline is missing" >&2; exit 1; }
  names+=("$label")
  program[$label]=$baseline
  kept_rows+=("$label")
done

end_session() {
  if [ "$mode" = windows ]; then end_kept_wine_server; fi
}
. tools/virtual_display.sh
open_virtual_display_session
if [ "$mode" = windows ]; then
  # Up for the whole run (tools/wine_env.sh): no start pays for the server
  # or Wine's own helper processes, which start here.
  keep_wine_server
fi
# GTK would otherwise look for an accessibility bus and a session bus.
export NO_AT_BRIDGE=1
# What Cipherlet keeps between runs: the benchmark's own, a folder for each
# row (cache/ROW/cipherlet), filled by one start.
export HOME="$work/home"
mkdir -p "$HOME" "$work/cache"
as_user=()
user=${STARTUP_BENCH_USER:-nobody}
if [ "$mode" != windows ] && [ "$(id -u)" = 0 ] && [ "$user" != root ]; then
  chmod 755 "$work"
  chown "$user:" "$HOME" "$work/cache"
  as_user=(setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups --)
else
  user=$(id -un)
fi

# start NAME: starts the program of row NAME in the background with its
# standard output in $work/fifo, as its row asks; sets pid.
start() {
  local name=$1 path=${program[$1]}
  local -a env=(XDG_CACHE_HOME="$work/cache/$name")
  case $name in
    cipherlet_cold) rm -rf "$work/cache/$name/cipherlet" ;;
    cipherlet_2x) env+=(CIPHERLET_SCALE=2) ;;
    gtk_first) xprop -root -remove GDK_VISUALS ;;
  esac
  if [ "$mode" = windows ]; then
    env "${env[@]}" wine "$path" >"$work/fifo" 2>/dev/null &
  else
    env "${env[@]}" "${as_user[@]}" "${profiler[@]}" "$path" >"$work/fifo" 2>"$work/$name.err" &
  fi
  pid=$!
}

# measure NAME: appends "<wall us> <cpu us> <rss KiB> <pss KiB>" to $work/NAME.
measure() {
  local name=$1
  rm -f "$work/fifo"
  mkfifo -m 666 "$work/fifo"
  local start end line fd
  start=$(date +%s%N)
  start "$name"
  exec {fd}<"$work/fifo"
  line=""
  while read -r -u "$fd" line; do
    [[ $line == READY* ]] && break
  done
  end=$(date +%s%N)
  [[ $line =~ cpu_us=([0-9]+)\ rss_kib=([0-9]+)\ pss_kib=([0-9]+) ]] \
    || { echo "$0: $name gave no READY line" >&2; cat "$work/$name.err" >&2 2>/dev/null; exit 1; }
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  exec {fd}<&-
  echo "$(((end - start) / 1000)) ${BASH_REMATCH[1]} ${BASH_REMATCH[2]} ${BASH_REMATCH[3]}" >>"$work/$name"
}

profiler=()
# Fills what each of Cipherlet's rows keeps (these starts are not counted).
if [ "$mode" != windows ]; then
  for name in "${kept_rows[@]}"; do
    measure "$name"
    rm -f "$work/$name"
    [ -s "$work/cache/$name/cipherlet/font-match" ] || { echo "$0: $name kept no font matches" >&2; exit 1; }
  done
fi

if [ "$mode" = callgrind ]; then
  export STARTUP_BENCH_EXIT=1
  printf '%-18s %16s\n' "(one start each)" "instructions"
  for name in "${names[@]}"; do
    # Each with what its earlier runs kept (but the cold row), as above.
    [ "$name" = cipherlet_cold ] || measure "$name"
    profiler=(valgrind --tool=callgrind --callgrind-out-file="$HOME/$name.callgrind")
    measure "$name"
    profiler=()
    # The program's own count (a child it forks before an exec counts apart).
    collected=$(grep -o "^==$pid== Collected : [0-9]*" "$work/$name.err" | grep -o '[0-9]*$')
    printf '%-18s %16s\n' "$name" "$(echo "$collected" | sed ':a;s/\B[0-9]\{3\}\>/ &/;ta')"
  done
  echo "(callgrind to the first frame, as $user; Xvfb $DISPLAY, no window manager; $build)"
  exit 0
fi

count=${#names[@]}
for i in $(seq "$runs"); do
  for k in $(seq 0 $((count - 1))); do
    measure "${names[$(((i + k) % count))]}"
  done
done

# median FILE COLUMN
median() { awk -v c="$2" '{ print $c }' "$1" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

declare -A m
for name in "${names[@]}"; do
  for column in 1 2 3 4; do
    m[$name,$column]=$(median "$work/$name" "$column")
  done
done
# print_medians MEMORY PRIVATE RATIOS: the table of medians, with MEMORY and
# PRIVATE heading the two memory columns, then what the awk code RATIOS
# prints at the end with ratio(LABEL, A, B): row A's figures over row B's
# (rows by name; a ratio with a row not run is left out).
print_medians() {
  for name in "${names[@]}"; do
    echo "$name ${m[$name,1]} ${m[$name,2]} ${m[$name,3]} ${m[$name,4]}"
  done | awk -v memory="$1" -v private="$2" '
    function ratio(label, a, b) {
      if (!(a in row) || !(b in row)) return
      i = row[a]; j = row[b]
      printf "%-22s %11.2fx %11.2fx %11.2fx %11.2fx\n", label, wall[i] / wall[j], cpu[i] / cpu[j], rss[i] / rss[j], pss[i] / pss[j]
    }
    { name[NR] = $1; row[$1] = NR; wall[NR] = $2; cpu[NR] = $3; rss[NR] = $4; pss[NR] = $5 }
    END {
      printf "%-22s %12s %12s %12s %12s\n", "(medians)", "wall", "CPU", memory, private
      for (i = 1; i <= NR; i++)
        printf "%-22s %9.1f ms %9.1f ms %8d KiB %8d KiB\n", name[i], wall[i] / 1000, cpu[i] / 1000, rss[i], pss[i]
      '"$3"'
    }'
}

if [ "$mode" = windows ]; then
  print_medians "working set" "private" '
    ratio("cipherlet / bare", "cipherlet_window", "bare_window"); ratio("2x / 1x", "cipherlet_2x", "cipherlet_window")
    for (i = 4; i <= NR; i++) ratio(name[i] " / bare", name[i], "bare_window")'
  echo "($runs runs each, rotating order; Wine $(wine --version) on Xvfb $DISPLAY, no window manager; $build)"
  exit 0
fi
print_medians RSS PSS '
  ratio("cipherlet / bare", "cipherlet_window", "bare_window")
  ratio("cipherlet / FLTK", "cipherlet_window", "FLTK")
  ratio("cipherlet / Qt", "cipherlet_window", "Qt")
  ratio("cipherlet / gtk", "cipherlet_window", "gtk_window")
  ratio("cipherlet / gtk_1st", "cipherlet_window", "gtk_first")
  ratio("2x / 1x", "cipherlet_2x", "cipherlet_window")
  for (i = 1; i <= NR; i++)
    if (name[i] == "cipherlet_cold" || row[name[i]] > row["cipherlet_cold"])
      ratio(name[i] " / bare", name[i], "bare_window")'
echo "($runs runs each, rotating order, as $user; Xvfb $DISPLAY, no window manager; $build)"

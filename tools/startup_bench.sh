#!/usr/bin/env bash
# tools/startup_bench.sh [RUNS] [BUILD-DIR]
# tools/startup_bench.sh --windows [RUNS] [BUILD-DIR]
# Start-up to the first frame, side by side, on a virtual X display (Xvfb,
# no window manager) for three programs of the same window size, 415x322:
#   bare_window       a bare SDL2 window, filled and presented once
#   cipherlet_window  Cipherlet's own start-up (forms, pictures, fonts)
#   gtk_window        a minimal GTK 3 window: an entry, a label, a button
# (all in bench/startup/), Cipherlet once more at scale 2 as on a
# high-density screen (cipherlet_2x: CIPHERLET_SCALE=2, 830x644 pixels), and
# the GTK window once more as the first GTK program on the display
# (gtk_first), and Cipherlet once more without the font matches kept from
# its earlier runs (cipherlet_cold: the file is removed before each of its
# starts, so fontconfig loads its setup as after any change to the fonts).
# Cipherlet's other rows start with the matches kept (in a cache folder of
# the benchmark's own, filled before the first round). With
# STARTUP_BENCH_BASELINE=<path of another build's cipherlet_window> in the
# environment, that program runs too (baseline), for a before/after
# comparison in the same run (with --windows, another build's
# cipherlet_window.exe). GTK 3 probes the display's OpenGL visuals once and keeps the
# answer on the root window (the GDK_VISUALS property), so on a desktop
# every GTK program after the first starts without loading OpenGL;
# gtk_first has the property removed before it starts, as on a new display. Each of RUNS rounds (default 20) starts each
# program once, in an order that rotates from round to round, and takes the
# wall time from just before the start until its READY line is read; the
# line gives the CPU time (user + system) and the RSS and PSS (from
# /proc/self/smaps_rollup) at the first frame. Then the program is ended.
# Prints the medians and the ratios to the bare window and to GTK.
# Without BUILD-DIR it builds the programs in release mode in
# build-startup/, linked as by default (shared libstdc++ and libjpeg); with
# CIPHERLET_STATIC_LINKING=ON in the environment, in build-startup-static/
# with static linking. With BUILD-DIR they must already be built there.
#
# With --windows: the Windows builds of bare_window and cipherlet_window
# (and cipherlet_2x) under Wine on the same kind of display, built as
# tools/windows.sh builds the program, in build-windows-startup/; one Wine
# server is kept up for the whole run, so each start pays only its own
# loading. Memory there is the working set (RSS) and the private bytes (in
# the PSS column).
set -euo pipefail
cd "$(dirname "$0")/.."

windows=0
if [ "${1:-}" = --windows ]; then
  windows=1
  shift
fi
runs=${1:-20}
build=${2:-}
if ((windows)); then
  if [ -z "$build" ]; then
    bash tools/deps.sh windows display
    libs=$(bash tools/windows_libs.sh | tail -n 1)
    build=build-windows-startup
    cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
      -DCIPHERLET_WINDOWS_LIBS="$libs" -DCMAKE_BUILD_TYPE=Release -DCIPHERLET_TESTS=OFF -DCIPHERLET_BENCH=ON >/dev/null
    cmake --build "$build" --target bare_window cipherlet_window >/dev/null
  fi
  . tools/wine_env.sh
  names=(bare_window cipherlet_window cipherlet_2x)
  baseline=${STARTUP_BENCH_BASELINE:-}
  [ -n "$baseline" ] && names+=(baseline)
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
  cmake --build "$build" --target bare_window cipherlet_window gtk_window >/dev/null
fi
if ((!windows)); then
  names=(bare_window cipherlet_window gtk_window cipherlet_2x gtk_first cipherlet_cold)
  baseline=${STARTUP_BENCH_BASELINE:-}
  [ -n "$baseline" ] && names+=(baseline)
  for name in bare_window cipherlet_window gtk_window; do
    [ -x "$build/bench/startup/$name" ] || { echo "$0: $build/bench/startup/$name is missing" >&2; exit 1; }
  done
fi

end_session() {
  if ((windows)); then end_kept_wine_server; fi
}
. tools/virtual_display.sh
open_virtual_display_session
if ((windows)); then
  # Up for the whole run (tools/wine_env.sh): no start pays for the server
  # or Wine's own helper processes, which start here.
  keep_wine_server
fi
# GTK would otherwise look for an accessibility bus and a session bus.
export NO_AT_BRIDGE=1
# The kept font matches: the benchmark's own, filled by one start.
export XDG_CACHE_HOME="$work/cache"
kept_fonts="$XDG_CACHE_HOME/cipherlet/font-match"

# measure NAME: appends "<wall us> <cpu us> <rss KiB> <pss KiB>" to $work/NAME.
measure() {
  local name=$1
  rm -f "$work/fifo"
  mkfifo "$work/fifo"
  local start end line fd
  [ "$name" = cipherlet_cold ] && rm -f "$kept_fonts"
  start=$(date +%s%N)
  if ((windows)); then
    local program=$name
    [ "$name" = cipherlet_2x ] && program=cipherlet_window
    if [ "$name" = cipherlet_2x ]; then
      CIPHERLET_SCALE=2 wine "$build/bench/startup/$program.exe" >"$work/fifo" 2>/dev/null &
    elif [ "$name" = baseline ]; then
      wine "$baseline" >"$work/fifo" 2>/dev/null &
    else
      wine "$build/bench/startup/$program.exe" >"$work/fifo" 2>/dev/null &
    fi
  elif [ "$name" = cipherlet_cold ]; then
    "$build/bench/startup/cipherlet_window" >"$work/fifo" 2>/dev/null &
  elif [ "$name" = baseline ]; then
    "$baseline" >"$work/fifo" 2>/dev/null &
  elif [ "$name" = cipherlet_2x ]; then
    CIPHERLET_SCALE=2 "$build/bench/startup/cipherlet_window" >"$work/fifo" 2>/dev/null &
  elif [ "$name" = gtk_first ]; then
    xprop -root -remove GDK_VISUALS
    "$build/bench/startup/gtk_window" >"$work/fifo" 2>/dev/null &
  else
    "$build/bench/startup/$name" >"$work/fifo" 2>/dev/null &
  fi
  local pid=$!
  exec {fd}<"$work/fifo"
  line=""
  while read -r -u "$fd" line; do
    [[ $line == READY* ]] && break
  done
  end=$(date +%s%N)
  [[ $line =~ cpu_us=([0-9]+)\ rss_kib=([0-9]+)\ pss_kib=([0-9]+) ]] \
    || { echo "$0: $name gave no READY line" >&2; exit 1; }
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  exec {fd}<&-
  echo "$(((end - start) / 1000)) ${BASH_REMATCH[1]} ${BASH_REMATCH[2]} ${BASH_REMATCH[3]}" >>"$work/$name"
}

# Fills the kept font matches (this start is not counted).
if ((!windows)); then
  measure cipherlet_cold
  rm -f "$work/cipherlet_cold"
  [ -s "$kept_fonts" ] || { echo "$0: no font matches were kept in $kept_fonts" >&2; exit 1; }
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
# prints at the end with ratio(LABEL, I, J): row I's figures over row J's.
print_medians() {
  for name in "${names[@]}"; do
    echo "$name ${m[$name,1]} ${m[$name,2]} ${m[$name,3]} ${m[$name,4]}"
  done | awk -v memory="$1" -v private="$2" '
    function ratio(label, i, j) {
      printf "%-18s %11.2fx %11.2fx %11.2fx %11.2fx\n", label, wall[i] / wall[j], cpu[i] / cpu[j], rss[i] / rss[j], pss[i] / pss[j]
    }
    { name[NR] = $1; wall[NR] = $2; cpu[NR] = $3; rss[NR] = $4; pss[NR] = $5 }
    END {
      printf "%-18s %12s %12s %12s %12s\n", "(medians)", "wall", "CPU", memory, private
      for (i = 1; i <= NR; i++)
        printf "%-18s %9.1f ms %9.1f ms %8d KiB %8d KiB\n", name[i], wall[i] / 1000, cpu[i] / 1000, rss[i], pss[i]
      '"$3"'
    }'
}

if ((windows)); then
  print_medians "working set" "private" '
    ratio("cipherlet / bare", 2, 1); ratio("2x / 1x", 3, 2)
    if (NR > 3) ratio("baseline / bare", 4, 1)'
  echo "($runs runs each, rotating order; Wine $(wine --version) on Xvfb $DISPLAY, no window manager; $build)"
  exit 0
fi
print_medians RSS PSS '
  ratio("cipherlet / bare", 2, 1); ratio("cipherlet / gtk", 2, 3); ratio("cipherlet / gtk_1st", 2, 5)
  ratio("2x / 1x", 4, 2)
  for (i = 6; i <= NR; i++) ratio(name[i] " / bare", i, 1)'
echo "($runs runs each, rotating order; Xvfb $DISPLAY, no window manager; $build)"

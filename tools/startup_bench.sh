#!/usr/bin/env bash
# tools/startup_bench.sh [RUNS] [BUILD-DIR]
# Start-up to the first frame and peak memory of the demonstration form
# (tests/e2e/demo) next to a bare SDL2 window of the same size
# (bench/startup/bare_window), on a virtual X display (Xvfb, no window
# manager). Each of RUNS rounds (default 20) starts both programs, in
# alternating order, and measures the wall time from just before the start
# to the moment its READY line is read, then closes the window and takes
# the process's peak resident set size from /usr/bin/time. The program
# itself (cipherlet) prints no READY line: its start-up runs until its
# window is mapped (polled every 10 ms with xdotool, so about 10 ms
# coarser), and it is ended with SIGTERM, since closing its window asks a
# browser to open a page. Prints the medians and the ratios to bare.
# Without BUILD-DIR it builds the four programs in release mode in
# build-startup/; with it, they must already be built there.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-20}
build=${2:-}
if [ -z "$build" ]; then
  bash tools/deps.sh
  build=build-startup
  # Not -Werror: GCC 12 at -O3 warns falsely (-Wrestrict) in code outside these programs.
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target demo_form bare_window cipherlet x11_close_request >/dev/null
fi
demo=$build/tests/e2e/demo/demo_form
bare=$build/bench/startup/bare_window
app=$build/cipherlet
close_request=$build/tests/e2e/x11_close_request
for f in "$demo" "$bare" "$app" "$close_request" /usr/bin/time; do
  [ -x "$f" ] || { echo "$0: $f is missing" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")"

# measure PROGRAM NAME: appends "<ms>" to $work/NAME.ms and "<KiB>" to $work/NAME.rss.
measure() {
  local program=$1 name=$2
  rm -f "$work/fifo" "$work/rss"
  mkfifo "$work/fifo"
  local start end line fd child window
  start=$(date +%s%N)
  /usr/bin/time -f %M -o "$work/rss" "$program" >"$work/fifo" 2>/dev/null &
  local timer=$!
  exec {fd}<"$work/fifo"
  while read -r -u "$fd" line; do
    [[ $line == READY* ]] && break
  done
  end=$(date +%s%N)
  child=$(pgrep -P "$timer")
  window=$(xdotool search --onlyvisible --pid "$child" | head -n 1)
  "$close_request" "$window"
  cat <&"$fd" >/dev/null
  exec {fd}<&-
  wait "$timer"
  echo "$(((end - start) / 1000))" >>"$work/$name.us"
  cat "$work/rss" >>"$work/$name.rss"
}

# measure_app PROGRAM NAME: as measure, for a program that prints no READY line.
measure_app() {
  local program=$1 name=$2
  rm -f "$work/rss"
  local start end child=""
  start=$(date +%s%N)
  /usr/bin/time -f %M -o "$work/rss" "$program" >/dev/null 2>&1 &
  local timer=$!
  while [ -z "$child" ]; do
    kill -0 "$timer" 2>/dev/null || { echo "$0: $program ended at start" >&2; exit 1; }
    child=$(pgrep -P "$timer" || true)
  done
  until [ -n "$(xdotool search --onlyvisible --pid "$child" 2>/dev/null)" ]; do
    kill -0 "$child" 2>/dev/null || { echo "$0: $program ended before showing its window" >&2; exit 1; }
    sleep 0.01
  done
  end=$(date +%s%N)
  sleep 0.3  # let it finish painting its first frame
  kill "$child"
  wait "$timer" || true
  echo "$(((end - start) / 1000))" >>"$work/$name.us"
  tail -n 1 "$work/rss" >>"$work/$name.rss"
}

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for i in $(seq "$runs"); do
  if ((i % 2)); then
    measure "$bare" bare; measure "$demo" demo; measure_app "$app" app
  else
    measure_app "$app" app; measure "$demo" demo; measure "$bare" bare
  fi
done

bare_us=$(median "$work/bare.us"); demo_us=$(median "$work/demo.us"); app_us=$(median "$work/app.us")
bare_rss=$(median "$work/bare.rss"); demo_rss=$(median "$work/demo.rss"); app_rss=$(median "$work/app.rss")
awk -v bu="$bare_us" -v du="$demo_us" -v au="$app_us" -v br="$bare_rss" -v dr="$demo_rss" -v ar="$app_rss" 'BEGIN {
  printf "%-16s %18s %18s\n", "", "start-up (median)", "peak RSS (median)"
  printf "%-16s %15.1f ms %14d KiB\n", "bare_window", bu / 1000, br
  printf "%-16s %15.1f ms %14d KiB\n", "demo_form", du / 1000, dr
  printf "%-16s %15.1f ms %14d KiB\n", "cipherlet", au / 1000, ar
  printf "%-16s %17.2fx %17.2fx\n", "demo / bare", du / bu, dr / br
  printf "%-16s %17.2fx %17.2fx\n", "cipherlet / bare", au / bu, ar / br
}'
echo "($runs runs each, alternating; Xvfb $DISPLAY, no window manager)"

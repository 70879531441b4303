#!/usr/bin/env bash
# tools/idle_wakeups.sh [SECONDS] [BUILD-DIR]
# How often the idle window wakes up, on a bare X server and in weston, at
# scale 1 and 2: starts build/cipherlet (already built) on each desktop
# (tools/desktop_session.sh), gives its window the keyboard so the caret
# blinks, lets it settle, then counts with strace for SECONDS (default 10)
# the waits for events that slept 10 ms or more: each ends with a wake-up
# (input, a timer, or the display's answer); the short waits for the
# display's answer while presenting a frame are part of that wake-up's
# work. The caret blinks every 500 ms, so 2 wake-ups a second is the idle
# figure. Prints wake-ups per second.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=desktop_session.sh
source tools/desktop_session.sh

seconds=${1:-10}
build=${2:-build}
program=$build/cipherlet
[ -x "$program" ] || { echo "$0: $program is missing (build it first)" >&2; exit 1; }
command -v strace >/dev/null || { echo "$0: strace is missing (tools/deps.sh test)" >&2; exit 1; }

pid=""
trace=$(mktemp)
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  desktop_stop
  rm -f "$trace"
}
trap cleanup EXIT

printf '%-8s %5s %12s\n' desktop scale "wake-ups/s"
for kind in none weston; do
  for scale in 1 2; do
    desktop_start "$kind" 1280x1024
    env "${desk_env[@]}" CIPHERLET_SCALE="$scale" "$program" >/dev/null 2>&1 &
    pid=$!
    sleep 3
    if [ "$kind" = none ]; then
      # No window manager gives the focus; weston does.
      window=$(DISPLAY=$desk_x_display xdotool search --pid "$pid" --name '^Cipherlet$' | head -n 1)
      DISPLAY=$desk_x_display xdotool windowfocus --sync "$window"
    fi
    sleep 2
    timeout "$seconds" strace -f -T -p "$pid" -e trace=poll,ppoll,epoll_wait,epoll_pwait,select,pselect6 \
      -o "$trace" >/dev/null 2>&1 || true
    wakeups=$(grep -oE '<[0-9]+\.[0-9]+>$' "$trace" | tr -d '<>' | awk '$1 >= 0.010' | wc -l)
    printf '%-8s %5s %12s\n' "$kind" "$scale" "$(awk -v n="$wakeups" -v s="$seconds" 'BEGIN { printf "%.1f", n / s }')"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=""
    desktop_stop
  done
done

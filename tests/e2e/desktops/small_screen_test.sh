#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# small_screen_test.sh CIPHERLET OUTPUT-FOLDER
# The program on a 1024x768 X screen (no window manager) with scales that
# would not fit or are out of range: the window comes up wholly on the
# screen, centred, at the largest scale that fits (at most the one asked
# for), and standard error says why the scale differs from the one asked
# for. Each row: CIPHERLET_SCALE, the window's size, and what standard
# error must say (every line a pattern, in order; empty: nothing).
set -euo pipefail

program=$1
out=$2/small-screen
mkdir -p "$out"

here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../desktop_test_session.sh
source "$here/../desktop_test_session.sh"

screen_w=1024
screen_h=768
start_test_desktop none "${screen_w}x$screen_h"
# shellcheck source=window_probe.sh
source "$here/window_probe.sh"

fit_note="^scale 4 makes the window 1660x1288, larger than the work area 1024x768: using scale 2$"
failures=0
# row SCALE W H [NOTE...]
row() {
  local scale=$1 w=$2 h=$3
  shift 3
  start_program "scale$scale" "$out" env "${desk_env[@]}" "CIPHERLET_SCALE=$scale" "$program"
  park_pointer
  wait_for_window "$w" "$h"
  read -r x y <<<"$window_at"
  expect_x_window_at $(((screen_w - w) / 2)) $(((screen_h - h) / 2)) "$w" "$h"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
  local expected=("$@") lines=()
  mapfile -t lines <"$err"
  local problem=""
  if ((${#lines[@]} != ${#expected[@]})); then
    problem="${#lines[@]} lines on standard error, expected ${#expected[@]}"
  else
    local i
    for i in "${!expected[@]}"; do
      grep -Eq -- "${expected[i]}" <<<"${lines[i]}" || problem="line $((i + 1)) does not match /${expected[i]}/"
    done
  fi
  if [ -n "$problem" ]; then
    failures=$((failures + 1))
    echo "FAIL CIPHERLET_SCALE=$scale: $problem; standard error:"
    cat "$err"
  else
    echo "ok CIPHERLET_SCALE=$scale: ${w}x$h at $x,$y"
  fi
}

row 4 830 644 "$fit_note"
row 5 830 644 "^CIPHERLET_SCALE '5' is outside 1 to 4: using 4$" "$fit_note"
row 2 830 644
row 0 415 322 "^CIPHERLET_SCALE '0' is outside 1 to 4: using 1$"
row -2 415 322 "^CIPHERLET_SCALE '-2' is outside 1 to 4: using 1$"
((failures == 0)) || fail "$failures of the scales went wrong"
echo "PASS: every window on the 1024x768 screen, each changed scale explained"

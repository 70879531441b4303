# shellcheck shell=bash
# Sourced by the end-to-end test scripts: runs the program under test in the
# background with its output in files, waits for its lines, its window and
# its exit, and fails with its output shown. Needs an X display without a
# window manager (tools/e2e.sh).
#
# start_program sets these; the helpers below read them.
program_name=""
log=""
err=""
pid=""

# start_program NAME OUTDIR CMD [ARGS...]: runs CMD in the background with
# stdout in OUTDIR/NAME.out ($log) and stderr in OUTDIR/NAME.err ($err);
# sets pid. The program is killed when the script exits before it ended.
start_program() {
  program_name=$1
  mkdir -p "$2"
  log=$2/$1.out
  err=$2/$1.err
  shift 2
  rm -f "$log" "$err"
  "$@" >"$log" 2>"$err" &
  pid=$!
}

stop_program() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null || true
  fi
}
trap stop_program EXIT

# require_x_display: exits 77 (skipped) when no X display is in $DISPLAY.
require_x_display() {
  if [ -z "${DISPLAY:-}" ]; then
    echo "no X display (run tools/e2e.sh)"
    exit 77
  fi
}

# fail MESSAGE: prints it and the program's output, then exits with 1.
fail() {
  echo "FAIL: $*" >&2
  if [ -n "$log" ]; then
    echo "--- $program_name stdout:" >&2
    cat "$log" >&2 || true
    echo "--- $program_name stderr:" >&2
    cat "$err" >&2 || true
  fi
  exit 1
}

# wait_for_line PATTERN: waits up to 10 s for a line of the program's output
# matching the pattern (grep); fails at once if the program ends.
wait_for_line() {
  for _ in $(seq 200); do
    grep -q -- "$1" "$log" 2>/dev/null && return 0
    kill -0 "$pid" 2>/dev/null || fail "$program_name exited while waiting for '$1'"
    sleep 0.05
  done
  fail "no line '$1' within 10 s"
}

# focus_program_window NAME-PATTERN: sets window to the program's first
# window whose name matches (xdotool's pattern) and gives it the keyboard
# focus, which no window manager does here.
focus_program_window() {
  window=$(xdotool search --all --pid "$pid" --name "$1" | head -n 1 || true)
  [ -n "$window" ] || fail "no window of $program_name named '$1'"
  xdotool windowfocus --sync "$window"
}

# wait_exit CODE WHAT [SECONDS]: the program ends after WHAT with exit code
# CODE. With SECONDS it must end within that time; without, it may take as
# long as the test's CTest timeout allows.
wait_exit() {
  local status=0
  if (($# > 2)); then
    for _ in $(seq $(($3 * 20))); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.05
    done
    kill -0 "$pid" 2>/dev/null && fail "$program_name still runs $3 s after $2"
  fi
  wait "$pid" || status=$?
  pid=""
  ((status == $1)) || fail "$program_name exited with $status after $2, expected $1"
}

# record_opened_addresses DIR: puts a stand-in browser launcher (xdg-open)
# in DIR/bin that notes each address it is given in DIR/opened, and in
# DIR/opened-compose-cache the XCOMPOSECACHE it was given ("unset" when
# none, as the program must leave it). Run the program with DIR/bin first
# on its PATH; opened_addresses reads the notes.
record_opened_addresses() {
  opened_file=$1/opened
  mkdir -p "$1/bin"
  rm -f "$opened_file" "$1/opened-compose-cache"
  cat >"$1/bin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\${XCOMPOSECACHE-unset}" >> "$1/opened-compose-cache"
printf '%s\n' "\$*" >> "$opened_file"
SCRIPT
  chmod +x "$1/bin/xdg-open"
}

# opened_addresses: the addresses noted so far, one per line, after giving
# the launcher, which runs on its own, up to 3 s to write.
opened_addresses() {
  for _ in $(seq 30); do
    [ -s "$opened_file" ] && break
    sleep 0.1
  done
  cat "$opened_file" 2>/dev/null || true
}

# type_text TEXT: replaces the focused edit's text.
type_text() {
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 "$1"
  sleep 0.2
}

# copy_field X Y: the text of the edit at X,Y, through the clipboard; the
# script's own `click X Y` puts the focus there.
copy_field() {
  click "$1" "$2"
  xdotool key --clearmodifiers ctrl+a ctrl+c
  sleep 0.3
  xclip -o -selection clipboard
}

# pixel IMAGE X Y: the pixel's colour as RRGGBB.
pixel() {
  convert "$1" -crop "1x1+$2+$3" +repage -depth 8 txt:- | tail -n 1 | grep -o '#[0-9A-Fa-f]\{6\}' | tr -d '#'
}

# near RRGGBB RRGGBB TOLERANCE: every channel within the tolerance.
near() {
  local a=$1 b=$2 tol=$3 i d
  for i in 0 2 4; do
    d=$((16#${a:i:2} - 16#${b:i:2}))
    ((d < 0)) && d=$((-d))
    ((d <= tol)) || return 1
  done
}

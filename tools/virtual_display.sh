# shellcheck shell=bash
# Sourced by the scripts that run programs on a virtual X display: Xvfb,
# 24-bit, no TCP, and -noreset (else the server resets when its last client
# leaves, and a program that connects in that moment finds no display).
#
# virtual_display_start DIR [SIZE [NUMBERS]]: Xvfb with a SIZE screen
# (WxH, default 1280x1024) on the first free display among NUMBERS
# (separated by spaces, for sharing a machine by agreed numbers), else on
# any free one (-displayfd, which writes it to DIR/display). Sets xvfb_pid,
# which the caller's clean-up ends, and xvfb_display (":N"); exits with a
# line on standard error when Xvfb does not start.
virtual_display_start() {
  local dir=$1 size=${2:-1280x1024} numbers=${3:-} number _
  if [ -n "$numbers" ]; then
    for number in $numbers; do
      [ -e "/tmp/.X$number-lock" ] && continue
      Xvfb ":$number" -screen 0 "${size}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
      xvfb_pid=$!
      xvfb_display=":$number"
      for _ in $(seq 100); do [ -S "/tmp/.X11-unix/X$number" ] && return; sleep 0.1; done
      echo "$0: Xvfb did not start on :$number" >&2
      exit 1
    done
    echo "$0: no free display among $numbers" >&2
    exit 1
  fi
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$dir/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
  [ -s "$dir/display" ] || { echo "$0: Xvfb did not start" >&2; exit 1; }
  xvfb_display=":$(head -n 1 "$dir/display")"
}

# start_virtual_display DIR [SIZE]: the same on any free display, with
# DISPLAY exported.
start_virtual_display() {
  virtual_display_start "$1" "${2:-}"
  export DISPLAY=$xvfb_display
}

# open_virtual_display_session [SIZE]: a fresh folder in $work and Xvfb
# on any free display (start_virtual_display, DISPLAY exported), both ended
# by an EXIT trap, which first calls the caller's end_session function, if
# it has one, for what the caller started meanwhile.
open_virtual_display_session() {
  work=$(mktemp -d)
  xvfb_pid=""
  trap close_virtual_display_session EXIT
  start_virtual_display "$work" "${1:-}"
}

close_virtual_display_session() {
  if declare -F end_session >/dev/null; then end_session || true; fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}

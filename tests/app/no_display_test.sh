#!/usr/bin/env bash
# no_display_test.sh CIPHERLET
# Started where no display can be reached, the program ends with status 1
# and its own message is all standard error holds: no library prints a
# line of its own first (libwayland does when it is tried without
# XDG_RUNTIME_DIR). Each row: a name, the environment, the message expected.
set -euo pipefail

program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
# row NAME MESSAGE-PATTERN VAR=VALUE...: runs the program with only the
# given display variables (and none of the user's) set.
row() {
  local name=$1 pattern=$2
  shift 2
  local status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER "$@" "$program" \
    >/dev/null 2>"$work/err" || status=$?
  local lines
  lines=$(wc -l <"$work/err")
  if [ "$status" != 1 ] || [ "$lines" != 1 ] || ! grep -Eq -- "^$pattern" "$work/err"; then
    failures=$((failures + 1))
    echo "FAIL $name: status $status, standard error:"
    cat "$work/err"
  fi
}

row "nothing set" 'cipherlet: cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set$'
row "a Wayland name without XDG_RUNTIME_DIR" 'cipherlet: cannot open Wayland display wayland-77' \
  WAYLAND_DISPLAY=wayland-77
row "a relative XDG_RUNTIME_DIR" 'cipherlet: cannot open a display' XDG_RUNTIME_DIR=run/user
# Where Wayland can be tried it still is: an absolute socket path needs no
# XDG_RUNTIME_DIR, and a runtime folder without a compositor fails quietly.
row "an absolute Wayland path" 'cipherlet: cannot open Wayland display /nonexistent/wayland-0' \
  WAYLAND_DISPLAY=/nonexistent/wayland-0
row "a runtime folder without a compositor" 'cipherlet: cannot open a display' "XDG_RUNTIME_DIR=$work"
((failures == 0)) && echo "every start without a display printed only its own message"
((failures == 0))

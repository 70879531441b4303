#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# lost_display_test.sh KIND CIPHERLET OUTPUT-FOLDER
# The display server goes away under the running program (KIND none: Xvfb
# is killed; weston: the compositor is killed, with the program on
# WAYLAND_DISPLAY only): the program must end by itself within a few
# seconds, with status 1 and a line on standard error that says the display
# was lost, not keep running unseen.
set -euo pipefail

kind=$1
program=$2
out=$3/lost-display-$kind
mkdir -p "$out"

here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../desktop_test_session.sh
source "$here/../desktop_test_session.sh"

start_test_desktop "$kind" 1024x768
# shellcheck source=window_probe.sh
source "$here/window_probe.sh"

start_program cipherlet "$out" env "${desk_env[@]}" "$program"
park_pointer
wait_for_window 415 322

kill -KILL "$desk_display_pid"
wait_exit 1 "its display server was killed" 5
case $kind in
  none) expected='X connection to :[0-9]* broken\|fatal IO error' ;;
  weston) expected='^cipherlet: lost the connection to the Wayland display wayland-cipherlet: ' ;;
esac
grep -q "$expected" "$err" || fail "standard error does not say the display was lost: $(cat "$err")"
echo "PASS ($kind): ended with 1 when its display went away: $(head -n 1 "$err")"

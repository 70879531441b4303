#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# screen_reader_test.sh CIPHERLET OUTPUT-FOLDER [weston]
# The program as a screen reader sees it, with the real clients: a private
# D-Bus session bus with at-spi2-core's accessibility bus on it, on the X
# display in $DISPLAY (tools/e2e.sh starts one), and pyatspi as the
# assistive technology (screen_reader_test.py says what it checks).
# With "weston" the program runs on weston alone (WAYLAND_DISPLAY, no
# DISPLAY), nested in an X server of the test's own.
# Exits 77 (skipped) without a display or without the clients.
set -euo pipefail

program=$1
out=$2
desktop=${3:-}
mkdir -p "$out"

tools=(dbus-daemon /usr/libexec/at-spi-bus-launcher xdotool)
[ "$desktop" = weston ] && tools+=(weston Xvfb)
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (run tools/deps.sh)"; exit 77; }
done
program_env=()
if [ "$desktop" = weston ]; then
  # shellcheck source=../../../tools/desktop_session.sh
  source "$(dirname "${BASH_SOURCE[0]}")/../../../tools/desktop_session.sh"
  trap desktop_stop EXIT
  desktop_start weston 1024x768
  # xdotool's keys reach weston's window on this X server.
  export DISPLAY=$desk_x_display
  program_env=("${desk_env[@]}")
elif [ -z "${DISPLAY:-}" ]; then
  echo "no X display (run tools/e2e.sh)"
  exit 77
fi
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "python3-pyatspi is missing (run tools/deps.sh)"; exit 77; }

# A session bus of the test's own, and a runtime folder the launcher and
# the program find nothing else in.
runtime=$(mktemp -d)
# The bus launcher keeps its switches in GSettings: in memory here, so that
# nothing of the test reaches the user's settings (the launcher, started by
# the bus, inherits this environment).
export GSETTINGS_BACKEND=memory XDG_CONFIG_HOME=$runtime/config
dbus_pid=""
cleanup() {
  [ -n "$dbus_pid" ] && kill "$dbus_pid" 2>/dev/null || true
  rm -rf "$runtime"
  [ "$desktop" = weston ] && desktop_stop
  return 0
}
trap cleanup EXIT
dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 3>"$runtime/address" 4>"$runtime/pid"
dbus_pid=$(head -n 1 "$runtime/pid")
export DBUS_SESSION_BUS_ADDRESS
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$runtime/address")
export XDG_RUNTIME_DIR=$runtime
# The pages the links open are recorded, not shown.
mkdir -p "$runtime/bin"
printf '#!/bin/sh\necho "$1" >>"%s/opened"\n' "$runtime" >"$runtime/bin/xdg-open"
chmod +x "$runtime/bin/xdg-open"
export PATH="$runtime/bin:$PATH"

/usr/bin/python3 "$(dirname "$0")/screen_reader_test.py" "$program" "$runtime/opened" "$out" "${program_env[@]}"

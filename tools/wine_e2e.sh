#!/usr/bin/env bash
# tools/wine_e2e.sh [BUILD-DIR] [CTEST-ARGS...]
# Runs the Windows build's tests that need a display (label wine_e2e,
# tests/windows/CMakeLists.txt) under Wine on a virtual X display: Xvfb on
# a free display number, the Wine prefix of tools/wine_env.sh, one Wine
# server kept up for the whole run. BUILD-DIR defaults to build-windows.
# Programs of one Wine prefix share one server and desktop: runs side by
# side each want a prefix of their own (CIPHERLET_WINEPREFIX).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-windows}
shift || true
. tools/wine_env.sh

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "$0: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
# Kept up between the tests' Wine programs (each then starts in a moment)
# and for 30 s after the last. Wine's own helper processes (services, the
# desktop window) start with the first program and outlive it; started
# here, they hold no test's output open, for which ctest would wait.
wineserver -p30 || true  # already up
wine cmd.exe /c exit >/dev/null 2>&1 </dev/null
ctest --test-dir "$build" --output-on-failure -L wine_e2e "$@"

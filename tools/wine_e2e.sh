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

. tools/virtual_display.sh
open_virtual_display_session
# Kept up between the tests' Wine programs (each then starts in a moment)
# and for 30 s after the last. Wine's own helper processes (services, the
# desktop window) start with the first program and outlive it; started
# here, they hold no test's output open, for which ctest would wait.
wineserver -p30 || true  # already up
wine cmd.exe /c exit >/dev/null 2>&1 </dev/null
ctest --test-dir "$build" --output-on-failure -L wine_e2e "$@"

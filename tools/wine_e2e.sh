#!/usr/bin/env bash
# tools/wine_e2e.sh [BUILD-DIR] [CTEST-ARGS...]
# Runs the Windows build's tests that need a display (label wine_e2e,
# tests/windows/CMakeLists.txt) under Wine on a virtual X display: Xvfb on
# a free display number, the Wine prefix of tools/wine_env.sh, one Wine
# server kept up for the whole run (or the display and server of the
# caller that keeps one, as tools/test.sh does). BUILD-DIR defaults to
# build-windows.
# Programs of one Wine prefix share one server and desktop: runs side by
# side each want a prefix of their own (CIPHERLET_WINEPREFIX).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-windows}
shift || true
. tools/wine_env.sh

if [ "${CIPHERLET_KEPT_WINE_SERVER:-}" = "$WINEPREFIX" ]; then
  # The caller (tools/test.sh) keeps the server, and started it on the
  # display its Wine programs use: Wine's desktop process, which serves
  # every program's windows, takes the display of the program that started
  # it.
  [ -n "${DISPLAY:-}" ] || { echo "$0: the Wine server kept by the caller has no display" >&2; exit 1; }
else
  . tools/virtual_display.sh
  end_session() { end_kept_wine_server; }
  open_virtual_display_session
  keep_wine_server
fi
ctest --test-dir "$build" --output-on-failure -L wine_e2e "$@"

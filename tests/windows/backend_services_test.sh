#!/usr/bin/env bash
# backend_services_test.sh WINE PROGRAM WORK-DIR
# Runs the backend's service tests under Wine with a stand-in for the
# host's xdg-open, to which Wine hands the web addresses ShellExecuteW
# opens: it records its argument instead of starting a browser.
set -euo pipefail
wine=$1
program=$2
work=$3
[ -n "${DISPLAY:-}" ] || { echo "no display: run through tools/wine_e2e.sh"; exit 77; }
rm -rf "$work"
mkdir -p "$work/bin"
cat >"$work/bin/xdg-open" <<'STANDIN'
#!/bin/sh
printf '%s\n' "$1" >>"$CIPHERLET_OPENED_UNIX"
STANDIN
chmod +x "$work/bin/xdg-open"
export CIPHERLET_OPENED_UNIX=$work/opened
# The same file as the program sees it: Wine's Z: drive is the root.
export CIPHERLET_OPENED_RECORD="Z:${work//\//\\}\\opened"
PATH=$work/bin:$PATH exec "$wine" "$program"

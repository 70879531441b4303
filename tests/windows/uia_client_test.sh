#!/usr/bin/env bash
# uia_client_test.sh WINE UIA-CLIENT CIPHERLET.EXE
# The Windows program's UI Automation tree read from another process under
# Wine (uia_client.cpp).
set -euo pipefail
[ -n "${DISPLAY:-}" ] || { echo "no display: run through tools/wine_e2e.sh"; exit 77; }
exec "$1" "$2" "$3"

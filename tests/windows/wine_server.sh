#!/usr/bin/env bash
# wine_server.sh up|down: the CTest fixture that keeps one Wine server for a
# ctest run of the Windows build (keep_wine_server, tools/wine_env.sh), up
# before the first test and ended, and waited for, after the last. When the
# caller keeps a server for this prefix itself (tools/test.sh,
# tools/wine_e2e.sh: CIPHERLET_KEPT_WINE_SERVER), both do nothing.
set -euo pipefail
. "$(dirname "$0")/../../tools/wine_env.sh"
[ "${CIPHERLET_KEPT_WINE_SERVER:-}" = "$WINEPREFIX" ] && exit 0
case ${1:-} in
  up) keep_wine_server ;;
  down)
    kept_wine_server_here=$WINEPREFIX
    end_kept_wine_server
    ;;
  *) echo "usage: $0 up|down" >&2; exit 2 ;;
esac

#!/usr/bin/env bash
# tools/desktop.sh KIND [WIDTHxHEIGHT] [-- COMMAND [ARGS...]]
# Starts a desktop of the given kind on a virtual screen (see
# tools/desktop_session.sh: none, openbox or weston) and runs COMMAND in it
# with the environment a program on that desktop gets (DISPLAY, or only
# WAYLAND_DISPLAY under weston). Without a command it prints how to reach
# the desktop and waits until interrupted. Everything started is stopped
# when COMMAND ends or the script is interrupted.
#   tools/desktop.sh weston -- build/cipherlet
#   tools/desktop.sh openbox 1280x1024
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=desktop_session.sh
source tools/desktop_session.sh

if (($# < 1)); then
  echo "usage: $0 none|openbox|weston [WIDTHxHEIGHT] [-- COMMAND [ARGS...]]" >&2
  exit 2
fi
kind=$1
shift
size=1024x768
if (($# > 0)) && [ "$1" != -- ]; then
  size=$1
  shift
fi
(($# > 0)) && [ "$1" = -- ] && shift

trap desktop_stop EXIT
desktop_start "$kind" "$size"
echo "desktop $kind ${desk_width}x${desk_height}: screenshots and xdotool on DISPLAY=$desk_x_display;" \
  "programs run with: env ${desk_env[*]}"
if (($# > 0)); then
  env "${desk_env[@]}" "$@"
else
  echo "Ctrl+C ends it."
  while true; do sleep 3600; done
fi

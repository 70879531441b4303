#!/usr/bin/env bash
# tools/screenshot.sh OUT.png [WINDOW-NAME|root]
# Saves a picture of the whole X screen ($DISPLAY), or of the first window
# whose name matches WINDOW-NAME (an xdotool --name pattern), as PNG.
set -euo pipefail

if (($# < 1 || $# > 2)); then
  echo "usage: $0 OUT.png [WINDOW-NAME|root]" >&2
  exit 2
fi
out=$1
what=${2:-root}
if [ -z "${DISPLAY:-}" ]; then
  echo "$0: no DISPLAY" >&2
  exit 1
fi

window=root
if [ "$what" != root ]; then
  window=$(xdotool search --name "$what" | head -n 1)
  if [ -z "$window" ]; then
    echo "$0: no window named '$what'" >&2
    exit 1
  fi
fi
import -window "$window" "$out"

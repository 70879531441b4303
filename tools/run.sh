#!/usr/bin/env bash
# Builds Cipherlet and starts it. Without a display (no DISPLAY or
# WAYLAND_DISPLAY), it runs the program on a virtual X display instead, saves
# a screenshot of it and prints the screenshot's path. Installs only what
# that needs and builds only the program (tools/test.sh builds the rest).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  bash tools/deps.sh run
else
  bash tools/deps.sh run display
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCIPHERLET_TESTS=OFF -DCIPHERLET_BENCH=OFF >/dev/null
cmake --build build -j "$(nproc)" --target cipherlet

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/cipherlet "$@"
fi

echo "No display: running Cipherlet on a virtual display."
app_pid=""
end_session() {
  [ -z "$app_pid" ] || kill "$app_pid" 2>/dev/null
}
. tools/virtual_display.sh
open_virtual_display_session 1024x768

build/cipherlet "$@" &
app_pid=$!
for _ in $(seq 100); do
  xdotool search --name '^Cipherlet$' >/dev/null 2>&1 && break
  sleep 0.1
done
sleep 1
shot="$PWD/build/cipherlet-screenshot.png"
bash tools/screenshot.sh "$shot" Cipherlet
echo "Screenshot: $shot"

#!/usr/bin/env bash
# tools/msaa_bench.sh [ROUNDS] [BUILD-DIR]
# The Windows program's MSAA objects as a screen reader pays for them,
# under Wine on a virtual display, beside Wine's Notepad
# (bench/windows/msaa_bench.cpp): the first request, one call, a whole walk
# of the window, and a key to its EVENT_OBJECT_VALUECHANGE. BUILD-DIR (a
# Windows build with CIPHERLET_BENCH=ON, default build-windows-startup,
# made as tools/startup_bench.sh --windows makes it) must hold
# cipherlet.exe's start-up program and bench/windows/msaa_bench.exe.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-30}
build=${2:-build-windows-startup}
if [ ! -f "$build/bench/windows/msaa_bench.exe" ]; then
  bash tools/deps.sh windows display
  libs=$(bash tools/windows_libs.sh | tail -n 1)
  . tools/wine_env.sh
  cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCIPHERLET_WINDOWS_LIBS="$libs" -DCMAKE_BUILD_TYPE=Release -DCIPHERLET_TESTS=OFF -DCIPHERLET_BENCH=ON >/dev/null
  cmake --build "$build" --target cipherlet msaa_bench >/dev/null
fi
. tools/wine_env.sh
. tools/virtual_display.sh
end_session() { end_kept_wine_server; }
open_virtual_display_session
keep_wine_server
wine "$build/bench/windows/msaa_bench.exe" "$build/cipherlet.exe" "$rounds"

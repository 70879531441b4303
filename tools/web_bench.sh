#!/usr/bin/env bash
# tools/web_bench.sh [RUNS]
# The web version's benchmark (bench/web/web_bench.py): builds it
# (tools/web.sh) and the bare SDL2 program beside it with the same emcc,
# the same cached SDL2 and -Os, then measures both in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/web.sh >/dev/null
libs=$(bash tools/web_libs.sh | tail -n 1)
bare=build-web/bench-bare
mkdir -p "$bare"
NODE_PATH=/usr/share/nodejs emcc -Os bench/web/bare_sdl.c -I"$libs/include/SDL2" "$libs/lib/libSDL2.a" \
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -o "$bare/bare.js"
cp bench/web/bare.html "$bare/"
/usr/bin/python3 bench/web/web_bench.py build-web/site "$bare" "${1:-5}"

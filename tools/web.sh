#!/usr/bin/env bash
# tools/web.sh [serve [PORT]]
# Builds Cipherlet for web browsers from this source tree: installs what it
# needs (tools/deps.sh web), builds SDL2, FreeType and libjpeg-turbo with
# emscripten once into a cache outside the tree (tools/web_libs.sh), then
# builds with cmake/emscripten.cmake into build-web/:
#   build-web/site/                     the static files, to publish as they are
#   build-web/Cipherlet-<version>-web.zip   the same files in one archive
# A second run only rebuilds Cipherlet. With "serve", it then serves
# build-web/site on 127.0.0.1 (PORT, default 8080; 0 for any free one) and
# prints the address, until interrupted.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${CIPHERLET_WEB_BUILD:-build-web}
bash tools/deps.sh web >&2
libs=$(bash tools/web_libs.sh | tail -n 1)
export NODE_PATH=/usr/share/nodejs

cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake \
  -DCIPHERLET_WEB_LIBS="$libs" -DCMAKE_BUILD_TYPE=Release -DCIPHERLET_WERROR=ON \
  -DCIPHERLET_TESTS=OFF -DCIPHERLET_BENCH=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-4}" --target web_site >&2
version=$(sed -n 's/^project(Cipherlet VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
zip=$PWD/$build/Cipherlet-$version-web.zip
rm -f "$zip"
(cd "$build/site" && zip -q -r -X "$zip" .)
ls -l "$build"/site/* "$zip" >&2

if [ "${1:-}" = serve ]; then
  exec /usr/bin/python3 tools/web_serve.py "$build/site" "${2:-8080}"
fi

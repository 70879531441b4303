#!/usr/bin/env bash
# tools/windows.sh [BUILD-DIR]
# Builds Cipherlet for 64-bit Windows from this source tree: installs what
# it needs (tools/deps.sh windows), builds SDL2, FreeType, libjpeg-turbo and
# GoogleTest for Windows once into a cache outside the tree
# (tools/windows_libs.sh), then cross-compiles with
# cmake/mingw-w64-x86_64.cmake into BUILD-DIR (default build-windows/):
#   cipherlet.exe                       the program, nothing else to copy
#   Cipherlet-<version>-x64.msi         the installer (wixl)
#   Cipherlet-<version>-x64.zip         the portable program
# A second run only rebuilds Cipherlet. With CIPHERLET_TESTS=ON in the
# environment the tests are built too (tools/test.sh runs them under Wine).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-windows}
bash tools/deps.sh windows
libs=$(bash tools/windows_libs.sh | tail -n 1)
# Wine runs the test programs, also while CMake lists their cases: one
# server for the whole build (tools/wine_env.sh).
. tools/wine_env.sh
keep_wine_server
trap end_kept_wine_server EXIT

cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCIPHERLET_WINDOWS_LIBS="$libs" -DCMAKE_BUILD_TYPE=Release -DCIPHERLET_WERROR=ON \
  -DCIPHERLET_TESTS="${CIPHERLET_TESTS:-OFF}" -DCIPHERLET_BENCH=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}"
cmake --build "$build" --target windows_packages
ls -l "$build"/cipherlet.exe "$build"/Cipherlet-*-x64.msi "$build"/Cipherlet-*-x64.zip

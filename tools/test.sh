#!/usr/bin/env bash
# Builds and runs every test: the unit and form tests, the same tests under
# AddressSanitizer and UBSan, a short fuzzing run and the end-to-end tests
# under a virtual display. Installs what it needs first.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/deps.sh
jobs=$(nproc)

echo "== build and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCIPHERLET_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs" -LE e2e

echo "== AddressSanitizer and UBSan"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCIPHERLET_SANITIZE=ON \
  -DCIPHERLET_BENCH=OFF -DCIPHERLET_WERROR=ON >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE e2e

echo "== fuzzing"
bash tools/fuzz.sh "${FUZZ_SECONDS:-30}"

if [ -x tools/e2e.sh ]; then
  echo "== end to end"
  bash tools/e2e.sh
fi

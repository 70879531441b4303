#!/usr/bin/env bash
# Builds and runs every test: the unit and form tests, the same tests under
# AddressSanitizer and UBSan, a short fuzzing run, the end-to-end tests
# under a virtual display, and the Windows build's tests under Wine
# (tools/windows.sh, tools/wine_e2e.sh). Installs what it needs first. Ends
# with one line "N passed, N failed" over all test runs.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/deps.sh run display test windows
jobs=$(nproc)
passed=0
failed=0

# Runs ctest with the given arguments, adding its counts to the totals.
run_ctest() {
  local log
  log=$(mktemp)
  local status=0
  ctest "$@" 2>&1 | tee "$log" || status=$?
  local line
  line=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1 || true)
  rm -f "$log"
  if [[ $line =~ ([0-9]+)\ tests?\ failed\ out\ of\ ([0-9]+) ]]; then
    failed=$((failed + BASH_REMATCH[1]))
    passed=$((passed + BASH_REMATCH[2] - BASH_REMATCH[1]))
  fi
  if ((status != 0)); then
    echo "$passed passed, $failed failed"
    exit "$status"
  fi
}

echo "== build and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCIPHERLET_WERROR=ON \
  -DCIPHERLET_TESTS=ON -DCIPHERLET_BENCH=ON >/dev/null
cmake --build build -j "$jobs"
run_ctest --test-dir build --output-on-failure -j "$jobs" -LE e2e

echo "== AddressSanitizer and UBSan"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCIPHERLET_SANITIZE=ON \
  -DCIPHERLET_TESTS=ON -DCIPHERLET_BENCH=OFF -DCIPHERLET_WERROR=ON >/dev/null
cmake --build build-asan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
run_ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE e2e

echo "== fuzzing"
bash tools/fuzz.sh "${FUZZ_SECONDS:-30}"

if [ -x tools/e2e.sh ]; then
  echo "== end to end"
  bash tools/e2e.sh | tee build/e2e.log
  line=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' build/e2e.log | tail -n 1 || true)
  if [[ $line =~ ([0-9]+)\ tests?\ failed\ out\ of\ ([0-9]+) ]]; then
    failed=$((failed + BASH_REMATCH[1]))
    passed=$((passed + BASH_REMATCH[2] - BASH_REMATCH[1]))
  fi
fi

echo "== Windows, under Wine"
# The libraries are built once into the cache; then Cipherlet, its tests
# and its packages; the tests that need no display, then those that do.
CIPHERLET_TESTS=ON JOBS=$jobs bash tools/windows.sh build-windows
. tools/wine_env.sh
run_ctest --test-dir build-windows --output-on-failure -j "$jobs" -LE wine_e2e
bash tools/wine_e2e.sh build-windows | tee build-windows/wine_e2e.log
line=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' build-windows/wine_e2e.log | tail -n 1 || true)
if [[ $line =~ ([0-9]+)\ tests?\ failed\ out\ of\ ([0-9]+) ]]; then
  failed=$((failed + BASH_REMATCH[1]))
  passed=$((passed + BASH_REMATCH[2] - BASH_REMATCH[1]))
fi

echo "$passed passed, $failed failed"

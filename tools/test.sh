#!/usr/bin/env bash
# tools/test.sh [STAGE...]
# Builds and runs every test, in stages: build (the unit and form tests),
# asan (the same tests under AddressSanitizer and UBSan), fuzz (a short
# fuzzing run), e2e (the end-to-end tests under a virtual display) and
# windows (the Windows build's tests under Wine: tools/windows.sh,
# tools/wine_e2e.sh) and web (the web version in headless Chromium:
# tools/web.sh, tests/web). With STAGE arguments only those run, in this
# order (windows and web compare with the Linux program of build/, made if
# missing).
# Installs what it needs first. Ends with one line "N passed, N failed,
# N skipped" over all test runs; when a stage fails, it also names that
# stage and the stages that did not run.
set -euo pipefail
cd "$(dirname "$0")/.."

all_stages=(build asan fuzz e2e windows web)
if (($# == 0)); then
  stages=("${all_stages[@]}")
else
  stages=()
  for stage in "${all_stages[@]}"; do
    for wanted in "$@"; do [ "$wanted" = "$stage" ] && stages+=("$stage"); done
  done
  for wanted in "$@"; do
    [[ " ${all_stages[*]} " == *" $wanted "* ]] || { echo "$0: no stage '$wanted' (stages: ${all_stages[*]})" >&2; exit 2; }
  done
fi

bash tools/deps.sh run display test windows web
jobs=${JOBS:-$(nproc)}
passed=0
failed=0
skipped=0
stage=""
finished=()
stage_cleanup=:

# The closing line, also when a stage fails and the script stops there.
report() {
  local status=$1
  $stage_cleanup
  echo "$passed passed, $failed failed, $skipped skipped"
  if ((status != 0)); then
    local not_run=()
    local s
    for s in "${stages[@]}"; do
      [ "$s" = "$stage" ] && continue
      [[ " ${finished[*]} " == *" $s "* ]] || not_run+=("$s")
    done
    echo "stage '${stage:-setup}' failed (status $status); not run: ${not_run[*]:-none}"
  fi
}
trap 'report $?' EXIT

# Adds the counts of the ctest output in file $1 to the totals. CTest counts
# a skipped test as passed and lists it under "did not run" as (Skipped).
count_ctest_log() {
  local line
  line=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$1" | tail -n 1 || true)
  if [[ $line =~ ([0-9]+)\ tests?\ failed\ out\ of\ ([0-9]+) ]]; then
    local skipped_here
    skipped_here=$(grep -cE '^[[:space:]]*[0-9]+ - .* \(Skipped\)$' "$1" || true)
    failed=$((failed + BASH_REMATCH[1]))
    passed=$((passed + BASH_REMATCH[2] - BASH_REMATCH[1] - skipped_here))
    skipped=$((skipped + skipped_here))
  fi
}

# Runs ctest with the given arguments, adding its counts to the totals,
# under the command in ctest_wrapper if the caller sets one.
ctest_wrapper=()
run_ctest() {
  local log
  log=$(mktemp)
  local status=0
  "${ctest_wrapper[@]}" ctest "$@" 2>&1 | tee "$log" || status=$?
  count_ctest_log "$log"
  rm -f "$log"
  return "$status"
}

# Runs a script that runs ctest, adding its counts to the totals; its
# output is kept in log file $1.
run_ctest_script() {
  local log=$1
  shift
  local status=0
  "$@" 2>&1 | tee "$log" || status=$?
  count_ctest_log "$log"
  return "$status"
}

configure_build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCIPHERLET_WERROR=ON \
    -DCIPHERLET_TESTS=ON -DCIPHERLET_BENCH=ON >/dev/null
}

stage_build() {
  echo "== build and test"
  configure_build
  cmake --build build -j "$jobs"
  run_ctest --test-dir build --output-on-failure -j "$jobs" -LE e2e
}

stage_asan() {
  echo "== AddressSanitizer and UBSan"
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCIPHERLET_SANITIZE=ON \
    -DCIPHERLET_TESTS=ON -DCIPHERLET_BENCH=OFF -DCIPHERLET_WERROR=ON >/dev/null
  cmake --build build-asan -j "$jobs"
  # Leaks inside other libraries are not reported; ours are
  # (tests/lsan_suppressions.txt, tests/sanitizer).
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS="suppressions=$PWD/tests/lsan_suppressions.txt" \
    run_ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE e2e
}

stage_fuzz() {
  echo "== fuzzing"
  bash tools/fuzz.sh "${FUZZ_SECONDS:-30}"
}

stage_e2e() {
  echo "== end to end"
  [ -x build/cipherlet ] || { configure_build; cmake --build build -j "$jobs"; }
  run_ctest_script build/e2e.log bash tools/e2e.sh
}

stage_windows() {
  echo "== Windows, under Wine"
  [ -x build/cipherlet ] || { configure_build; cmake --build build -j "$jobs" --target cipherlet; }
  # The libraries are built once into the cache; then Cipherlet, its tests
  # and its packages; the tests that need no display, then those that do.
  # One virtual display and one Wine server for the whole stage
  # (tools/wine_env.sh): every Wine program of the stage, from the build's
  # listing of test cases to the last window test, uses the same server, so
  # none starts while a server is going away; and Wine's desktop process,
  # whichever program starts it, draws on that display.
  . tools/wine_env.sh
  . tools/virtual_display.sh
  windows_work=$(mktemp -d)
  xvfb_pid=""
  stage_cleanup=end_windows_stage
  start_virtual_display "$windows_work"
  keep_wine_server
  # Debian's wine64 has no preloader to reserve Wine's fixed addresses
  # before the Unix libraries load: the loader sits at 0x7d000000 and,
  # with address space randomisation, its heap and mappings now and then
  # land on the shared user data page at 0x7ffe0000, and the program ends
  # at once with status 1 ("failed to map the shared user data:
  # c0000018", an err line that WINEDEBUG=-all hides). Wine programs of
  # the stage start without randomisation, the build's own (the tests'
  # discovery runs each test program) among them.
  local ctest_wrapper=(setarch "$(uname -m)" --addr-no-randomize)
  # A container may forbid changing the personality: run as before there.
  "${ctest_wrapper[@]}" true 2>/dev/null || ctest_wrapper=()
  CIPHERLET_TESTS=ON JOBS=$jobs "${ctest_wrapper[@]}" bash tools/windows.sh build-windows
  run_ctest --test-dir build-windows --output-on-failure -j "$jobs" -LE wine_e2e
  run_ctest_script build-windows/wine_e2e.log "${ctest_wrapper[@]}" bash tools/wine_e2e.sh build-windows
  end_windows_stage
}
end_windows_stage() {
  stage_cleanup=:
  end_kept_wine_server
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$windows_work"
}

stage_web() {
  echo "== web, in headless Chromium"
  [ -x build/cipherlet ] || { configure_build; cmake --build build -j "$jobs" --target cipherlet; }
  # The libraries come from the cache (tools/web_libs.sh); the command line
  # of build/ gives the expected ciphertexts.
  JOBS=$jobs bash tools/web.sh >/dev/null
  NODE_PATH=/usr/share/nodejs cmake --build build-web --target web_test_pages >/dev/null
  run_ctest_script build-web/web_test.log /usr/bin/python3 tests/web/web_test.py build-web/site build/cipherlet
}

for stage in "${stages[@]}"; do
  "stage_$stage"
  finished+=("$stage")
done

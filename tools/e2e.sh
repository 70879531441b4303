#!/usr/bin/env bash
# tools/e2e.sh [BUILD-DIR] [CTEST-ARGS...]
# Runs the end-to-end tests (CTest label e2e) of an already built tree
# (default build/, which tools/test.sh builds) on a virtual X display: Xvfb
# on a free display number, 1280x1024, 24-bit, no TCP. No window manager
# runs: the SDL windows are borderless and need none, and the tests give a
# window the keyboard focus with `xdotool windowfocus` themselves. Xvfb is
# stopped on exit.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
(($# > 0)) && shift

# The tests type and compare Chinese text; xdotool reads its text in the
# locale's encoding, which on a minimal system (no locales installed) is
# ASCII. C.UTF-8 is always there.
if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
  export LC_ALL=C.UTF-8
fi

# In a sanitizer build, leaks inside other libraries are not reported
# (tests/lsan_suppressions.txt), so a clean exit has status 0, as the tests
# check; a leak of ours still is.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan_suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

for tool in Xvfb xdotool xclip import; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is missing (run tools/deps.sh)" >&2; exit 1; }
done

. tools/virtual_display.sh
open_virtual_display_session
echo "Xvfb on $DISPLAY"

ctest --test-dir "$build" -L e2e --output-on-failure "$@"

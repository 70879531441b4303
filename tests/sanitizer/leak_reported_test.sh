#!/usr/bin/env bash
# leak_reported_test.sh DELIBERATE-LEAK SUPPRESSIONS
# Runs a program of ours that leaks, with the suppressions the tests use:
# LeakSanitizer must still report the leak, from our own source, and end
# the program with a non-zero status.
set -uo pipefail
err=$(ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$2" "$1" 2>&1 >/dev/null)
status=$?
fail() { echo "FAIL: $*"; echo "--- its standard error:"; echo "$err"; exit 1; }
((status != 0)) || fail "the leaking program ended with status 0"
grep -q 'Direct leak of 4242 byte(s)' <<<"$err" || fail "no report of the 4242-byte leak"
grep -q 'deliberate_leak.cpp' <<<"$err" || fail "the report does not show where in our code it leaked"
echo "the leak was reported (status $status)"

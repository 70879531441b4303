#!/usr/bin/env bash
# Builds the hex decoder's fuzz target with clang's libFuzzer and runs it for
# the given number of seconds (default 30).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
out=build-fuzz
mkdir -p "$out/corpus"
clang++ -std=c++20 -O1 -g -I. -fsanitize=fuzzer,address,undefined \
  tests/fuzz/hex_fuzz.cpp cipher/hex.cpp -o "$out/hex_fuzz"
printf '616263' >"$out/corpus/seed-plain"
printf '6a6B 0x61' >"$out/corpus/seed-mixed"
"$out/hex_fuzz" -max_total_time="$seconds" -max_len=2100 -print_final_stats=1 "$out/corpus" 2>&1 | tail -n 12

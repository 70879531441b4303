#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them: RC4 on a 1 MiB stream,
# the key schedule and one 512-byte encryption, each side by side with
# OpenSSL. Five repetitions, randomly interleaved so that a burst of load on
# a busy machine does not land on one contender only; the mean, median,
# standard deviation and coefficient of variation are printed. Extra
# arguments go to Google Benchmark (e.g. --benchmark_filter=Stream).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/deps.sh
out=build-bench
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCIPHERLET_TESTS=OFF -DCIPHERLET_WERROR=ON >/dev/null
cmake --build "$out" --target cipher_bench

"$out/bench/cipher_bench" --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
  --benchmark_display_aggregates_only=true "$@"

#!/usr/bin/env bash
# Counts the instructions per byte of Rc4Process and of OpenSSL's RC4() with
# callgrind. The driver runs once on 0 MiB and once on N MiB (default 4) per
# implementation; the difference is the cost of the calls alone, without
# start-up and key schedule.
set -euo pipefail
cd "$(dirname "$0")/.."

mib=${1:-4}
bash tools/deps.sh
out=build-bench
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCIPHERLET_TESTS=OFF -DCIPHERLET_WERROR=ON >/dev/null
cmake --build "$out" --target rc4_callgrind >/dev/null

# Total instructions callgrind collected for one run of the driver.
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$out/bench/rc4_callgrind" "$1" "$2" 2>&1 >/dev/null |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

for which in cipherlet openssl; do
  empty=$(instructions "$which" 0)
  full=$(instructions "$which" "$mib")
  awk -v which="$which" -v empty="$empty" -v full="$full" -v mib="$mib" 'BEGIN {
    bytes = mib * 1048576
    printf "%-9s %6.2f instructions/byte  (%d instructions for %d MiB)\n", which, (full - empty) / bytes, full - empty, mib
  }'
done

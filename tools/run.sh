#!/usr/bin/env bash
# Builds Cipherlet and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"

if [ ! -x build/cipherlet ]; then
  echo "The cipher core is built and tested; the window does not exist yet."
  echo "Run 'bash tools/test.sh' to exercise what there is."
  exit 0
fi
exec build/cipherlet "$@"

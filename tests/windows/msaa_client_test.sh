#!/usr/bin/env bash
# msaa_client_test.sh WINE MSAA-CLIENT CIPHERLET.EXE LINUX-CIPHERLET
# The Windows program read and driven through MSAA from another process
# (msaa_client.cpp) under Wine, with a key and a Chinese text whose
# ciphertext the Linux program's command line gives.
set -euo pipefail
wine=$1
client=$2
exe=$3
linux=$4
[ -n "${DISPLAY:-}" ] || { echo "no display: run through tools/wine_e2e.sh"; exit 77; }
[ -x "$linux" ] || { echo "FAIL: no Linux program at $linux to compare with"; exit 1; }
key="钥匙 key"
text="你好，世界 €"
expected=$("$linux" encrypt --key "$key" "$text")
# Wine gives the client its arguments from the locale's encoding.
LC_ALL=C.UTF-8 exec "$wine" "$client" "$exe" "$key" "$text" "$expected"

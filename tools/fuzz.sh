#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (the hexadecimal decoder and
# the form-description parser) and runs each for the given number of seconds
# (default 30).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
out=build-fuzz
flags=(-std=c++20 -O1 -g -I. -fsanitize=fuzzer,address,undefined)
mkdir -p "$out/hex-corpus" "$out/dfm-corpus"

clang++ "${flags[@]}" tests/fuzz/hex_fuzz.cpp cipher/hex.cpp -o "$out/hex_fuzz"
printf '616263' >"$out/hex-corpus/seed-plain"
printf '6a6B 0x61' >"$out/hex-corpus/seed-mixed"
echo "-- hex decoder"
"$out/hex_fuzz" -max_total_time="$seconds" -max_len=2100 -print_final_stats=1 "$out/hex-corpus" 2>&1 | tail -n 4

clang++ "${flags[@]}" tests/fuzz/dfm_fuzz.cpp platform/dfm/dfm_parser.cpp platform/text/encoding.cpp \
  -o "$out/dfm_fuzz"
printf "object F: TF\n  Left = 201\n  Caption = 'a'#39'b'#13#10 + 'c'\n  Font.Style = [fsBold]\n  L = ( 1 1.5 \$FF x )\n  B = { 0A1B }\n  C = < item A = 1 end >\n  inherited G: TG\n  end\nend\n" \
  >"$out/dfm-corpus/seed-form"
echo "-- form-description parser"
"$out/dfm_fuzz" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 "$out/dfm-corpus" 2>&1 | tail -n 4

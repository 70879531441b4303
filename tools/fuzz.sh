#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (the hexadecimal decoder,
# the form-description parser, the edit model's operations, the text
# conversions and the kept first frame's file) and runs each for the given
# number of seconds (default 30).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
out=build-fuzz
flags=(-std=c++20 -O1 -g -I. -fsanitize=fuzzer,address,undefined)
mkdir -p "$out/hex-corpus" "$out/dfm-corpus" "$out/edit-corpus" "$out/encoding-corpus"

# The text conversions' tables, generated as the CMake build generates them.
clang++ -std=c++20 -O1 -I. platform/text/ansi_table_generator.cpp -o "$out/ansi_table_generator"
"$out/ansi_table_generator" "$out/ansi_code_tables.cpp"
encoding=(platform/text/encoding.cpp platform/text/ansi_char.cpp platform/text/decimal_number.cpp "$out/ansi_code_tables.cpp")

clang++ "${flags[@]}" tests/fuzz/hex_fuzz.cpp cipher/hex.cpp -o "$out/hex_fuzz"
printf '616263' >"$out/hex-corpus/seed-plain"
printf '6a6B 0x61' >"$out/hex-corpus/seed-mixed"
echo "-- hex decoder"
"$out/hex_fuzz" -max_total_time="$seconds" -max_len=2100 -print_final_stats=1 "$out/hex-corpus" 2>&1 | tail -n 4

clang++ "${flags[@]}" tests/fuzz/dfm_fuzz.cpp platform/dfm/dfm_parser.cpp "${encoding[@]}" -o "$out/dfm_fuzz"
printf "object F: TF\n  Left = 201\n  Caption = 'a'#39'b'#13#10 + 'c'\n  Font.Style = [fsBold]\n  L = ( 1 1.5 \$FF x )\n  B = { 0A1B }\n  C = < item A = 1 end >\n  inherited G: TG\n  end\nend\n" \
  >"$out/dfm-corpus/seed-form"
echo "-- form-description parser"
"$out/dfm_fuzz" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 "$out/dfm-corpus" 2>&1 | tail -n 4

clang++ "${flags[@]}" tests/fuzz/edit_model_fuzz.cpp platform/edit/edit_model.cpp platform/edit/edit_char_boundaries.cpp \
  platform/edit/edit_word_boundaries.cpp "${encoding[@]}" -o "$out/edit_model_fuzz"
# Set a text with a two-byte and a four-byte character, select, type over
# the selection, undo; then a lone lead byte pasted before a space.
printf '\x00\x0aab\xd6\xd0\x95\x32\x82\x36xy\x02\x40\xc0\x0b\x02\xd6\xd0\x11' >"$out/edit-corpus/seed-edit"
printf '\x00\x03a b\x02\x60\x60\x0c\x01\x81\x0d\x11\x11' >"$out/edit-corpus/seed-fuse"
echo "-- edit model"
"$out/edit_model_fuzz" -max_total_time="$seconds" -max_len=512 -print_final_stats=1 "$out/edit-corpus" 2>&1 | tail -n 4

clang++ "${flags[@]}" tests/fuzz/encoding_fuzz.cpp "${encoding[@]}" -o "$out/encoding_fuzz"
printf 'Keltmere \xe6\x98\x8e\xe6\x96\x87 \xe2\x82\xac \xf0\x9f\x98\x80' >"$out/encoding-corpus/seed-utf8"
printf '\xc3\xf7\xce\xc4 \x80 \xa2\xe3 \x84\x31\x82\x36 \xfe\x51 \x94\x39\xfc\x36 \xff' >"$out/encoding-corpus/seed-ansi"
echo "-- text conversions"
"$out/encoding_fuzz" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 "$out/encoding-corpus" 2>&1 | tail -n 4
mkdir -p "$out/first-frame-corpus"
clang++ "${flags[@]}" tests/fuzz/first_frame_fuzz.cpp platform/graphics/first_frame_cache.cpp platform/graphics/byte_hash.cpp \
  -o "$out/first_frame_fuzz"
# One picture of 1 x 1 at scale 1 (its hash, its size, scale, size, pixels,
# one pixel), then one font with one glyph of 1 x 1.
printf '\x01\0\0\0''\x11\x22\x33\x44\x55\x66\x77\x88''\x03\0\0\0\0\0\0\0''\x01\0\0\0''\x01\0\0\0\x01\0\0\0''\x01\0\0\0\x01\0\0\0''\x33\x22\x11\xff' \
  >"$out/first-frame-corpus/seed-picture"
printf '\0\0\0\0''\x01\0\0\0''\x01\0\0\0A''\xf4\xff\xff\xff''\0\0\0\0''\x02\0\0\0/f''\0\0\0\0''\x05\0\0\0stamp''\x0c\0\0\0\x0b\0\0\0\x02\0\0\0\x01\0\0\0\x01\0\0\0\x04\0\0\0''\x01\0\0\0F''\x01\0\0\0''K\0\0\0''\0\0\0\0\x01\0\0\0\x01\0\0\0''\x01''\x01\0\0\0\x01\0\0\0''\xff' \
  >"$out/first-frame-corpus/seed-font"
echo "-- kept first frame"
"$out/first_frame_fuzz" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 "$out/first-frame-corpus" 2>&1 | tail -n 4

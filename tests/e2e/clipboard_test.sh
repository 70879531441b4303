#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# clipboard_test.sh CIPHERLET STALLED-OWNER OUTPUT-FOLDER
# The program's clipboard with other programs, on the X display in $DISPLAY
# (tools/e2e.sh starts one):
# - an owner that never answers (STALLED-OWNER): the field's right-click
#   menu and Ctrl+V come back after the clipboard's bounded wait, and the
#   program keeps running and serving;
# - a table of sizes: text that xclip holds is pasted into a field with
#   Ctrl+V, copied back with Ctrl+A Ctrl+C, read with xclip and compared
#   whole. The sizes sit on both sides of 1 MiB, where xclip and the program
#   change to incremental transfers, and above the 16 MiB one X request can
#   carry. The program must still run after each.
# Prints how long each step took. Exits 77 (skipped) without a display.
set -euo pipefail

program=$1
stalled_owner=$2
out=$3

if [ -z "${DISPLAY:-}" ]; then
  echo "no X display (run tools/e2e.sh)"
  exit 77
fi

# shellcheck source=e2e_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_session.sh"

# The other program of the moment (xclip or the stalled owner).
helper_pid=""
stop_helper() {
  if [ -n "$helper_pid" ]; then
    kill "$helper_pid" 2>/dev/null || true
    wait "$helper_pid" 2>/dev/null || true
    helper_pid=""
  fi
}
trap 'stop_helper; stop_program' EXIT

now_ms() { date +%s%3N; }

# wait_until SECONDS WHAT COMMAND...: runs COMMAND every 0.1 s until it
# succeeds; fails when the program ends or the time runs out.
wait_until() {
  local end=$(($(now_ms) + $1 * 1000)) what=$2
  shift 2
  until "$@"; do
    kill -0 "$pid" 2>/dev/null || fail "$program_name ended while waiting for $what"
    (($(now_ms) < end)) || fail "no $what within the time allowed"
    sleep 0.1
  done
}

# start_helper NAME LINE CMD...: runs CMD in the background with its output
# in OUTDIR/NAME.out and waits for a line matching LINE.
start_helper() {
  local name=$1 line=$2
  shift 2
  "$@" >"$out/$name.out" 2>&1 &
  helper_pid=$!
  wait_until 10 "'$line' from $name" grep -q -- "$line" "$out/$name.out"
}

helper_gone() { ! kill -0 "$helper_pid" 2>/dev/null; }

# clipboard_is TEXT: another program reads TEXT from the clipboard (an owner
# that does not answer makes xclip wait; it is given 2 s).
clipboard_is() { [ "$(timeout 2 xclip -o -selection clipboard 2>/dev/null || true)" = "$1" ]; }

start_program cipherlet "$out" "$program"
window=$(timeout 15 xdotool search --sync --onlyvisible --name '^Cipherlet$' | head -n 1) \
  || fail "no window titled Cipherlet appeared"
xdotool windowfocus --sync "$window"

# The plaintext field: Panel1 lies at 10,40 and the field at 104,20 in it.
field_x=$((10 + 104 + 132))
field_y=$((40 + 20 + 10))
xdotool mousemove --window "$window" "$field_x" "$field_y" click 1
sleep 0.2

# An owner that never answers: the menu asks whether there is text, Ctrl+V
# asks for it; each waits its bounded time, then the program goes on.
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "kept"
start_helper stalled_owner '^OWNER$' "$stalled_owner"
start=$(now_ms)
xdotool mousemove --window "$window" "$field_x" "$field_y" click 3
xdotool key Escape
xdotool key --clearmodifiers ctrl+v ctrl+a ctrl+c
wait_until 30 "copy after the stalled owner" clipboard_is "kept"
stalled_ms=$(($(now_ms) - start))
stop_helper
echo "stalled owner: menu, paste and copy back in $stalled_ms ms"
((stalled_ms < 10000)) || fail "the menu and the paste took $stalled_ms ms with an owner that does not answer"

pattern='The quick brown fox jumps over the lazy dog 0123456789. '
printf '%10s %14s %12s\n' bytes "paste+copy ms" "read-back ms"
for size in 1048575 1048577 4000000 17000000; do
  file=$out/clip-$size.txt
  back=$out/clip-$size.back
  # ASCII without line breaks: one byte a character, and all of it pastes.
  yes "$pattern" | tr -d '\n' | head -c "$size" >"$file" || true
  [ "$(wc -c <"$file")" = "$size" ] || fail "could not make $size bytes of text"

  # xclip in the foreground ends when another program takes the clipboard:
  # the program's copy, which its events put after the paste.
  start_helper xclip "Waiting for selection" xclip -quiet -selection clipboard -i "$file"
  start=$(now_ms)
  xdotool key --clearmodifiers ctrl+a ctrl+v ctrl+a ctrl+c
  wait_until 180 "copy of the $size bytes pasted" helper_gone
  wait "$helper_pid" || true
  helper_pid=""
  copied=$(now_ms)
  timeout 60 xclip -o -selection clipboard >"$back" || fail "xclip could not read $size bytes back"
  read_ms=$(($(now_ms) - copied))
  cmp -s "$file" "$back" || fail "$size bytes pasted and copied came back as $(wc -c <"$back") other bytes"
  kill -0 "$pid" 2>/dev/null || fail "$program_name ended after $size bytes"
  printf '%10d %14d %12d\n' "$size" $((copied - start)) "$read_ms"
  rm -f "$file" "$back"
done

echo "PASS: an owner that does not answer, and 1048575 to 17000000 bytes pasted and copied back whole"

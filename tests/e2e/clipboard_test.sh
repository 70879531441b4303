#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# clipboard_test.sh CIPHERLET STALLED-OWNER INCR-OWNER STALLED-REQUESTOR OUTPUT-FOLDER
# The program's clipboard with other programs, on the X display in $DISPLAY
# (tools/e2e.sh starts one):
# - an owner that never answers (STALLED-OWNER): the field's right-click
#   menu opens without waiting for it, drawn as when there is text, and
#   keeps being drawn while the owner is silent; Ctrl+V comes back after
#   the clipboard's bounded wait, and the program keeps running and serving;
# - an owner that trickles a byte every 0.9 s without end (INCR-OWNER
#   trickle): while the paste waits, the window takes typing in another
#   field (reached with Tab), draws it and serves it to another program;
#   the paste is given up at its deadline with the field as it was;
# - an owner that floods 1 MiB chunks without end (INCR-OWNER flood): given
#   up at the size cap, the program's peak memory growing by less than
#   100 MiB, the field as it was;
# - an owner that sends a text slowly (INCR-OWNER slow): RC4加密 clicked
#   right after Ctrl+V encrypts the pasted text;
# - text that is not all UTF-8 pastes with U+FFFD for each byte that is not;
# - a table of sizes: text that xclip holds is pasted into a field with
#   Ctrl+V, copied back with Ctrl+A Ctrl+C, read with xclip and compared
#   whole. The sizes sit on both sides of 1 MiB, where xclip and the program
#   change to incremental transfers, and above the 16 MiB one X request can
#   carry. The program must still run after each;
# - with the last of them owned, 40 requests for STRING that are never read
#   and one that stops after its first chunk (STALLED-REQUESTOR): the peak
#   memory grows by less than 100 MiB, the program still answers, and the
#   stalled transfer is dropped.
# Prints how long each step took. Exits 77 (skipped) without a display.
set -euo pipefail

program=$1
stalled_owner=$2
incr_owner=$3
stalled_requestor=$4
out=$5

# shellcheck source=e2e_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_session.sh"
require_x_display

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

# The program's peak resident memory so far, in KiB.
peak_kib() { awk '/^VmHWM:/ {print $2}' "/proc/$pid/status"; }

# field_pixels IMAGE X Y: the pixels of the 265 x 20 field whose top left
# corner is at X,Y in the window's picture, as a checksum.
field_pixels() { convert "$1" -crop "265x20+$2+$3" +repage rgb:- | md5sum; }

# field_is X Y TEXT: the field at X,Y holds TEXT, read through the clipboard.
field_is() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  xdotool key --clearmodifiers ctrl+a ctrl+c
  wait_until 5 "copy of the field at $1,$2" clipboard_is "$3"
}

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

# menu_pixels NAME: a picture of the window as NAME.png, and the part of it
# where the field's right-click menu opens (below the field), as a checksum.
menu_pixels() {
  import -window "$window" "$out/$1.png"
  convert "$out/$1.png" -crop "80x120+$((field_x + 2))+$((field_y + 12))" +repage rgb:- | md5sum
}
menu_is() { [ "$(menu_pixels menu-probe)" = "$1" ]; }
menu_is_not() { [ "$(menu_pixels menu-probe)" != "$1" ]; }

# The menu as it is drawn when the clipboard holds text: "kept", ours.
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "kept"
xdotool key --clearmodifiers ctrl+a ctrl+c
wait_until 5 "the field's text on the clipboard" clipboard_is "kept"
no_menu=$(menu_pixels menu-closed)
xdotool mousemove --window "$window" "$field_x" "$field_y" click 3
wait_until 5 "the right-click menu" menu_is_not "$no_menu"
sleep 0.3
with_text=$(menu_pixels menu-with-text)
xdotool key Escape
wait_until 5 "the menu closed" menu_is "$no_menu"

# An owner that never answers: the menu opens at once, drawn with Paste on
# as it is with text, while the owner has been asked and stays silent, and
# the window keeps drawing it (a key moves its highlight). Ctrl+V asks for
# the text, and the keys after it wait for the paste until it is given up
# at its deadline.
start_helper stalled_owner '^OWNER$' "$stalled_owner"
start=$(now_ms)
xdotool mousemove --window "$window" "$field_x" "$field_y" click 3
wait_until 5 "the menu drawn with Paste on while the owner is silent" menu_is "$with_text"
menu_ms=$(($(now_ms) - start))
grep -q '^ASKED TARGETS$' "$out/stalled_owner.out" || fail "the menu did not ask the owner for its targets"
helper_gone && fail "the stalled owner ended"
xdotool key Down
wait_until 5 "the menu drawn again while the owner is silent" menu_is_not "$with_text"
echo "stalled owner: menu drawn with Paste on after $menu_ms ms, the owner still silent"
xdotool key Escape
xdotool key --clearmodifiers ctrl+v ctrl+a ctrl+c
wait_until 30 "copy after the stalled owner" clipboard_is "kept"
stalled_ms=$(($(now_ms) - start))
stop_helper
echo "stalled owner: menu, paste and copy back in $stalled_ms ms"
((stalled_ms < 10000)) || fail "the menu and the paste took $stalled_ms ms with an owner that does not answer"

# The key field, below the plaintext field; the result field, the next
# after the plaintext field in the tab order; the ciphertext field and the
# encrypt button.
key_x=$field_x
key_y=$((40 + 52 + 10))
result_y=$((40 + 140 + 10))
tag_y=$((40 + 112 + 10))
encrypt_x=$((10 + 8 + 96 + 37))
encrypt_y=$((40 + 8 + 72 + 12))

# An owner that trickles: Ctrl+V in the plaintext field, then Tab to the
# result field (a click would wait for the paste) and typing there while
# the paste waits. That field is drawn with the typed text and another
# program gets it from the clipboard, all before the owner sees the paste
# given up.
start_helper incr_owner '^OWNER$' "$incr_owner" trickle
xdotool mousemove --window "$window" "$field_x" "$field_y" click 1
start=$(now_ms)
xdotool key --clearmodifiers ctrl+v
import -window "$window" "$out/trickle-before.png"
xdotool key --clearmodifiers Tab ctrl+a
xdotool type --delay 20 "k9"
xdotool key --clearmodifiers ctrl+a ctrl+c
wait_until 5 "the typed text served while the paste waits" clipboard_is "k9"
import -window "$window" "$out/trickle-during.png"
grep -q '^GONE' "$out/incr_owner.out" &&
  fail "the paste was over before the typing could be checked: $(cat "$out/incr_owner.out")"
[ "$(field_pixels "$out/trickle-before.png" 114 180)" != "$(field_pixels "$out/trickle-during.png" 114 180)" ] ||
  fail "the result field was not drawn again while the paste waited"
wait_until 20 "the trickling owner given up" grep -q '^GONE' "$out/incr_owner.out"
trickle_ms=$(($(now_ms) - start))
chunks=$(awk '/^GONE/ {print $2}' "$out/incr_owner.out")
stop_helper
echo "trickling owner: given up after $trickle_ms ms and $chunks one-byte chunks"
((chunks < 10)) || fail "the trickling owner's paste took $chunks chunks"
field_is "$field_x" "$field_y" "kept"

# An owner that floods.
before_kib=$(peak_kib)
start_helper incr_owner '^OWNER$' "$incr_owner" flood
xdotool mousemove --window "$window" "$field_x" "$field_y" click 1
start=$(now_ms)
xdotool key --clearmodifiers ctrl+v
wait_until 30 "the flooding owner given up" grep -q '^GONE' "$out/incr_owner.out"
flood_ms=$(($(now_ms) - start))
chunks=$(awk '/^GONE/ {print $2}' "$out/incr_owner.out")
stop_helper
growth_mib=$((($(peak_kib) - before_kib) / 1024))
echo "flooding owner: given up after $flood_ms ms and $chunks chunks of 1 MiB; peak memory +$growth_mib MiB"
((chunks <= 36)) || fail "the flooding owner's paste took $chunks MiB"
((growth_mib < 100)) || fail "the flooding owner's paste took the peak memory up by $growth_mib MiB"
field_is "$field_x" "$field_y" "kept"

# A click during a paste still on its way: with an owner that sends
# "Plaintext" a byte at a time (INCR-OWNER slow), Ctrl+V in the plaintext
# field and at once a click on RC4加密 encrypt the pasted text with the key
# "Key", not the text the field held before.
xdotool mousemove --window "$window" "$key_x" "$key_y" click 1
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "Key"
start_helper incr_owner '^OWNER$' "$incr_owner" slow Plaintext
xdotool mousemove --window "$window" "$field_x" "$field_y" click 1
start=$(now_ms)
xdotool key --clearmodifiers ctrl+a ctrl+v
xdotool mousemove --window "$window" "$encrypt_x" "$encrypt_y" click 1
wait_until 10 "the slow owner's text sent" grep -q '^DONE' "$out/incr_owner.out"
slow_ms=$(($(now_ms) - start))
stop_helper
field_is "$field_x" "$tag_y" "BBF316E8D940AF0AD3"
echo "slow owner: the text arrived after $slow_ms ms; RC4加密, clicked before it, encrypted it"

# Text that is not all UTF-8: each byte of it that starts no character
# pastes as U+FFFD, so the field shows where the text was not text.
printf 'ab\xffcd\xc0\xafef' >"$out/malformed.txt"
start_helper xclip "Waiting for selection" xclip -quiet -selection clipboard -i "$out/malformed.txt"
xdotool key --clearmodifiers ctrl+a ctrl+v ctrl+a ctrl+c
wait_until 10 "copy of the malformed text pasted" helper_gone
wait "$helper_pid" || true
helper_pid=""
shown=$(printf 'ab\xef\xbf\xbdcd\xef\xbf\xbd\xef\xbf\xbdef')
clipboard_is "$shown" || fail "ab FF cd C0 AF ef pasted and copied back as '$(timeout 2 xclip -o -selection clipboard)'"
echo "malformed text: pasted with U+FFFD for each byte that is not UTF-8"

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

# The last text of the table is still the program's: a crowd of STRING
# requestors that read nothing, and one that stalls.
before_kib=$(peak_kib)
start=$(now_ms)
start_helper stalled_requestor '^ANSWERED' "$stalled_requestor" 40
grep -q '^ANSWERED 40$' "$out/stalled_requestor.out" ||
  fail "not every request was answered: $(cat "$out/stalled_requestor.out")"
answered_ms=$(($(now_ms) - start))
timeout 5 xclip -o -selection clipboard -t TARGETS | grep -qx STRING ||
  fail "the program did not answer another program while the requestors stalled"
growth_mib=$((($(peak_kib) - before_kib) / 1024))
wait_until 30 "the stalled requestor dropped" grep -q '^DROPPED$' "$out/stalled_requestor.out"
dropped_ms=$(($(now_ms) - start))
stop_helper
echo "40 STRING requestors of 17000000 bytes: answered in $answered_ms ms, peak memory +$growth_mib MiB;" \
  "the stalled one dropped after $dropped_ms ms"
((growth_mib < 100)) || fail "40 STRING requests took the peak memory up by $growth_mib MiB"
kill -0 "$pid" 2>/dev/null || fail "$program_name ended after the stalled requestors"

echo "PASS: owners that do not answer, trickle or flood; 1048575 to 17000000 bytes pasted and copied back" \
  "whole; 40 STRING requestors and a stalled one"

#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# ibus_pinyin_test.sh CIPHERLET OUTPUT-FOLDER
# The real program with a real input method: IBus and its Intelligent Pinyin
# engine (ibus-libpinyin) on a private D-Bus session, on the X display in
# $DISPLAY (tools/e2e.sh starts one). Typed pinyin longer than SDL's 31-byte
# pieces shows whole in the field (its ink reaches past ten characters);
# the candidate window opens under the caret, where the composition starts,
# and follows the caret when a commit or Home moves it; the committed text
# is what the field holds (read through the clipboard). Exits 77 (skipped)
# without a display.
set -euo pipefail

program=$1
out=$2

here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../e2e_session.sh
source "$here/../e2e_session.sh"
require_x_display
for tool in ibus-daemon ibus dbus-daemon dbus-send xdotool xwininfo xclip import convert; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (run tools/deps.sh)" >&2; exit 1; }
done
# shellcheck source=ibus_session.sh
source "$here/ibus_session.sh"
trap 'stop_program; stop_ibus' EXIT

start_ibus "$out/session" || exit 1
start_program cipherlet "$out" "$program"
window=$(timeout 15 xdotool search --sync --onlyvisible --name '^Cipherlet$' | head -n 1) \
  || fail "no window titled Cipherlet appeared"
# Near the screen's left edge, so that the panel has no reason to pull a
# wide candidate window left to keep it on screen.
xdotool windowmove --sync "$window" 20 200
xdotool windowfocus --sync "$window"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
win_x=$X
win_y=$Y

# The plaintext field (edSrc, focused from the start) in window
# coordinates: 265 x 20 at 114,60; its text starts 3 pixels in, in the
# 12-pixel Song face, so a Chinese character is 12 pixels wide.
text_left=117
text_right=377
field_top=60
field_bottom=80
char_width=12

# x (window coordinates) of the rightmost pixel in the field's text rows
# that is not the field's white, or nothing.
rightmost_ink() {
  import -window "$window" "$out/field.png"
  convert "$out/field.png" -crop $((text_right - text_left))x16+${text_left}+$((field_top + 2)) +repage txt:- |
    awk -F'[,:]' '!/^#/ && !/#FFFFFF/ { if ($1 > max) max = $1; seen = 1 } END { if (seen) print max }' |
    { read -r x && echo $((text_left + x)); }
}

# Screen geometry "X Y W H" of the shown candidate window, or nothing.
candidate_window() {
  local w
  for w in $(xdotool search --onlyvisible --classname '^ibus-ui-gtk3$' 2>/dev/null); do
    local g
    g=$(xwininfo -id "$w")
    local cx cy cw ch
    cx=$(awk '/Absolute upper-left X/ {print $4}' <<<"$g")
    cy=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$g")
    cw=$(awk '/Width:/ {print $2}' <<<"$g")
    ch=$(awk '/Height:/ {print $2}' <<<"$g")
    ((cw > 40 && ch > 20)) && { echo "$cx $cy $cw $ch"; return; }
  done
}

# wait_for CONDITION [SECONDS]: retries the shell condition for up to
# SECONDS (default 5).
wait_for() {
  local end=$((SECONDS + ${2:-5}))
  while ((SECONDS < end)); do
    eval "$1" && return 0
    sleep 0.1
  done
  return 1
}

# 1. A long composition shows whole: 13 characters, 39 bytes, where SDL's
#    pieces hold 31 bytes (10 characters). The field's text ('Keltmere')
#    is selected, and its first letter replaces it, which puts the caret,
#    where the candidate window goes, at the field's start: the rest is
#    typed once the program has taken that in.
xdotool type z
sleep 0.5
xdotool type --delay 40 honghuarenmingongheguozhongyangrenminzhengfu
piece_end=$((text_left + 10 * char_width))
# SDL takes in typed keys one input-method round trip at a time, and the
# program draws once it has them all, which on a busy machine takes
# seconds; the ink is read once it is past the first piece and stays put.
ink=""
wait_for 'last=$ink; sleep 0.5; ink=$(rightmost_ink); [ -n "$ink" ] && ((ink > piece_end + char_width / 2)) &&
  [ "$ink" = "$last" ]' 30 || true
import -window root "$out/composition.png"
[ -n "$ink" ] && ((ink > piece_end + char_width / 2)) \
  || fail "the composition's ink ends at x=${ink:-none}, within the first 31 bytes (x<=$piece_end)"

# candidate_under X WHAT: the candidate window comes to lie just under the
# field with its left edge at window x X (the caret, where the composition
# starts), within a few pixels of the panel's own margins.
candidate_under() {
  local at=$((win_x + $1))
  cand_x=none
  cand_y=none
  wait_for 'read -r cand_x cand_y _ _ < <(candidate_window) && ((cand_x >= at - 8 && cand_x <= at + 8))' 10 \
    || fail "$2: the candidate window is at x=$cand_x, not under the caret at x=$at"
  ((cand_y >= win_y + field_bottom && cand_y <= win_y + field_bottom + 12)) \
    || fail "$2: the candidate window's top is at y=$cand_y, not just under the field (y=$((win_y + field_bottom)))"
}

# 2. The candidate window sits under the caret, at the field's start.
candidate_under $text_left "the long composition"
first_x=$cand_x

# 3. The first candidate commits; the caret moves after it, and the next
#    composition's candidate window follows it there.
xdotool key space
sleep 0.3
xdotool type --delay 40 nihao
candidate_under $((text_left + 13 * char_width)) "after the commit"
after_commit_x=$cand_x
xdotool key space
sleep 0.3

# 4. The caret moves back to the start: the candidate window comes back too.
xdotool key Home
sleep 0.3
xdotool type --delay 40 nihao
candidate_under $text_left "after Home"
xdotool key space
sleep 0.5

# 5. The field holds what was committed, in the order typed.
xdotool mousemove --window "$window" $(((text_left + text_right) / 2)) $((field_top + 10)) click 1
sleep 0.2
xdotool key --clearmodifiers ctrl+a ctrl+c
sleep 0.3
committed=$(xclip -o -selection clipboard)
expected="你好中华人民共和国中央人民政府你好"
[ "$committed" = "$expected" ] || fail "the field holds '$committed', expected '$expected'"

echo "PASS: composition ink to x=$ink (31 bytes end at $piece_end); candidate window at x=$first_x," \
  "$after_commit_x after the commit, $cand_x after Home; committed $committed"

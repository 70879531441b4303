#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Drives the demonstration form in a real window: typing (ASCII and
# Chinese) into the edit, select-all and copy to the system clipboard, a
# button click, a screenshot, the keyboard back in the window after a
# message box, and a close request that ends the program with exit code 0.
# Needs an X display without a window manager (tools/e2e.sh).
# Arguments: demo_form, x11_close_request, screenshot.sh, output folder.
set -euo pipefail

demo=$1
close_request=$2
screenshot=$3
out=$4
# shellcheck source=e2e_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_session.sh"

# "CONTROL <name> <x> <y>": where to click on a control.
centre_of() {
  awk -v n="$1" '$1 == "CONTROL" && $2 == n { print $3, $4 }' "$log"
}

rm -f "$out/demo_form.png"
start_program demo_form "$out" "$demo"
wait_for_line '^READY '
# By process and the ASCII end of the title: xdotool's name patterns do not
# match its Chinese part ("演示 Demo").
focus_program_window 'Demo$'

read -r edit_x edit_y <<<"$(centre_of Edit1)"
read -r button_x button_y <<<"$(centre_of Button1)"
[ -n "${edit_y:-}" ] && [ -n "${button_y:-}" ] || fail "demo_form did not report where its controls are"

# Replace the edit's text by typing, then copy all of it.
xdotool mousemove --sync "$edit_x" "$edit_y" click 1
xdotool key --delay 30 ctrl+a
typed='Hello 世界 RC4'
xdotool type --delay 30 "$typed"
xdotool key --delay 30 ctrl+a ctrl+c
sleep 0.3
clip=$(xclip -o -selection clipboard 2>/dev/null || true)
[ "$clip" = "$typed" ] || fail "clipboard holds '$clip', expected '$typed'"

# The button copies the edit's text into the label.
xdotool mousemove --sync "$button_x" "$button_y" click 1
wait_for_line "^CLICK $typed\$"

"$screenshot" "$out/demo_form.png" root
[ -s "$out/demo_form.png" ] || fail "empty screenshot"
# The window's pixels reached the screen: the picture is not one colour.
colours=$(convert "$out/demo_form.png" -format '%k' info:)
((colours > 10)) || fail "the screenshot has only $colours colours"

# An exception out of the edit's change handler (at the text "fail") is
# reported in a message box; once a click on its button closes it, the keys
# typed reach the edit again, with no window manager to give the focus back.
xdotool mousemove --sync "$edit_x" "$edit_y" click 1
xdotool key --delay 30 ctrl+a
xdotool type --delay 30 fail
box=""
for _ in $(seq 200); do
  box=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Demo report$' 2>/dev/null | head -n 1 || true)
  [ -n "$box" ] && break
  sleep 0.05
done
[ -n "$box" ] || fail "no message box within 10 s of the text 'fail'"
eval "$(xdotool getwindowgeometry --shell "$box")"
sleep 0.2  # let its first frame reach the screen
# Its button: 75x23, centred, 12 pixels above the bottom edge.
xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT - 12 - 11)) click 1
for _ in $(seq 100); do
  xdotool search --all --onlyvisible --pid "$pid" --name '^Demo report$' 2>/dev/null | grep -qx "$box" || break
  sleep 0.05
done
xdotool search --all --onlyvisible --pid "$pid" --name '^Demo report$' 2>/dev/null | grep -qx "$box" && fail "the message box did not close"
for _ in $(seq 100); do
  [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$window" ] && break
  sleep 0.05
done
focused=$(xdotool getwindowfocus 2>/dev/null || echo none)
[ "$focused" = "$window" ] || fail "after the message box the keyboard focus is on '$focused', not the window $window"
xdotool type --delay 30 ed
xdotool mousemove --sync "$button_x" "$button_y" click 1
wait_for_line '^CLICK fail'
grep -qx 'CLICK failed' "$log" || fail "the keys typed after the message box did not reach the edit: $(grep '^CLICK fail' "$log")"

"$close_request" "$window"
wait_exit 0 "the close request" 5
echo "demo_form: typed, copied, clicked, closed (screenshot $out/demo_form.png)"

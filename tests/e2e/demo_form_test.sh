#!/usr/bin/env bash
# Drives the demonstration form in a real window: typing (ASCII and
# Chinese) into the edit, select-all and copy to the system clipboard, a
# button click, a screenshot, and a close request that ends the program
# with exit code 0. Needs an X display without a window manager (tools/e2e.sh).
# Arguments: demo_form, x11_close_request, screenshot.sh, output folder.
set -euo pipefail

demo=$1
close_request=$2
screenshot=$3
out=$4
mkdir -p "$out"
log=$out/demo_form.out
rm -f "$log" "$out/demo_form.png"

fail() {
  echo "FAIL: $*" >&2
  echo "--- demo_form stdout:" >&2
  cat "$log" >&2 || true
  echo "--- demo_form stderr:" >&2
  cat "$out/demo_form.err" >&2 || true
  exit 1
}

# Waits up to 10 s for a line of demo_form's output matching the pattern.
wait_for_line() {
  for _ in $(seq 200); do
    grep -q -- "$1" "$log" 2>/dev/null && return 0
    kill -0 "$pid" 2>/dev/null || fail "demo_form exited while waiting for '$1'"
    sleep 0.05
  done
  fail "no line '$1' within 10 s"
}

# "CONTROL <name> <x> <y>": where to click on a control.
centre_of() {
  awk -v n="$1" '$1 == "CONTROL" && $2 == n { print $3, $4 }' "$log"
}

"$demo" >"$log" 2>"$out/demo_form.err" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

wait_for_line '^READY '
# By process: xdotool's name patterns do not match the Chinese part of the
# title ("演示 Demo").
window=$(xdotool search --all --pid "$pid" --name 'Demo$' | head -n 1 || true)
[ -n "$window" ] || fail "no window of demo_form named '... Demo'"
# No window manager: give the window the keyboard focus ourselves.
xdotool windowfocus --sync "$window"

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

"$close_request" "$window"
status=0
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
wait "$pid" || status=$?
trap - EXIT
((status == 0)) || fail "demo_form exited with $status after the close request"
echo "demo_form: typed, copied, clicked, closed (screenshot $out/demo_form.png)"

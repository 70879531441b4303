#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Shows the SDL backend's message box three times in one program on an X
# display without a window manager (tools/e2e.sh) and checks:
#   1. the look (red error icon where the layout puts it, its white cross,
#      dark text to its right, the button's raised bevel); Return closes it;
#   2. the button goes down under a held mouse button, a release away from
#      it does not close the box, a click on it does;
#   3. an empty box closes on a close request (WM_DELETE_WINDOW).
# After each box the program prints CLOSED; at the end it exits with 0.
# One program for all three: between separate programs Xvfb resets itself
# (its last client gone) and may refuse the next one's connection.
# Arguments: message_box_demo, x11_close_request, output folder.
set -euo pipefail

demo=$1
close_request=$2
out=$3
# shellcheck source=../e2e_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e_session.sh"

# Where the layout puts things, in client coordinates: the 32x32 icon at
# (12, 12); the 75x23 button centred, 12 pixels above the bottom edge.
icon_x=12
icon_y=12
button_w=75
button_h=23
bottom_margin=12

text='无效的十六进制字符串 Invalid hex.'
rm -f "$out"/message_box*.png
start_program message_box "$out" "$demo" "$text" "$text" ""

# next_box WHAT: waits for the next box to show (a visible window named
# Cipherlet other than the last one), focuses it and sets $window and its
# screen geometry $X $Y $WIDTH $HEIGHT.
last_window=""
next_box() {
  window=""
  for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --pid "$pid" --name '^Cipherlet$' 2>/dev/null | grep -vx "${last_window:-none}" | head -n 1 || true)
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || fail "$1: the program exited before its box showed"
    sleep 0.05
  done
  [ -n "$window" ] || fail "$1: no window named Cipherlet within 10 s"
  last_window=$window
  xdotool windowfocus --sync "$window"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  sleep 0.2  # let the first frame reach the screen
}

# closed WHAT COUNT: within 5 s the program has printed COUNT CLOSED lines.
closed() {
  for _ in $(seq 100); do
    (($(grep -cx CLOSED "$log" || true) >= $2)) && return 0
    kill -0 "$pid" 2>/dev/null || fail "$1: the program exited"
    sleep 0.05
  done
  fail "$1: the box did not close"
}

# pixel FILE X Y: "R G B" (0-255) of one pixel.
pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:
}

# dark FILE WxH+X+Y: how many pixels of the region are near black.
dark() {
  convert "$1" -crop "$2" +repage -colorspace Gray -threshold 25% -format '%[fx:round(w*h*(1-mean))]' info:
}

# 1. The look, then Return.
next_box keyboard
shot=$out/message_box.png
import -window "$window" "$shot"
read -r r g b <<<"$(pixel "$shot" $((icon_x + 24)) $((icon_y + 15)))"
((r > 180 && g < 90 && b < 90)) || fail "keyboard: no red of the error icon at its place (got $r $g $b)"
read -r r g b <<<"$(pixel "$shot" $((icon_x + 15)) $((icon_y + 15)))"
((r > 240 && g > 240 && b > 240)) || fail "keyboard: no white cross in the icon (got $r $g $b)"
text_left=$((icon_x + 32 + 8))
button_left=$(((WIDTH - button_w) / 2))
button_top=$((HEIGHT - bottom_margin - button_h))
text_dark=$(dark "$shot" "$((WIDTH - text_left))x$((button_top - icon_y))+$text_left+$icon_y")
((text_dark > 100)) || fail "keyboard: the text region has only $text_dark dark pixels"
read -r r g b <<<"$(pixel "$shot" $((button_left + 1)) $((button_top + 1)))"
((r == 255 && g == 255 && b == 255)) || fail "keyboard: the button has no raised bevel (got $r $g $b)"
# Through XTEST to the focused window, as a real keyboard: with --window,
# xdotool sends the release to a window the press has already destroyed
# and fails with BadWindow.
xdotool key Return
closed keyboard 1

# 2. The mouse.
next_box mouse
button_x=$((X + WIDTH / 2))
button_y=$((Y + HEIGHT - bottom_margin - button_h / 2))
# Away first: a --sync move to where the pointer already is (the button,
# after an earlier run on the same display) waits 15 s for a motion.
xdotool mousemove "$((X + 5))" "$((Y + 5))"
xdotool mousemove --sync "$button_x" "$button_y" mousedown 1
sleep 0.2
import -window "$window" "$out/message_box_pressed.png"
read -r r g b <<<"$(pixel "$out/message_box_pressed.png" $((button_left + 1)) $((button_top + 1)))"
((r == 128 && g == 128 && b == 128)) || fail "mouse: the held button does not look pressed (got $r $g $b)"
xdotool mousemove --sync "$((X + 5))" "$((Y + 5))" mouseup 1
sleep 0.3
(($(grep -cx CLOSED "$log" || true) == 1)) || fail "mouse: a release away from the button closed the box"
xdotool mousemove --sync "$button_x" "$button_y" click 1
closed mouse 2

# 3. An empty box and a close request.
next_box empty
import -window "$window" "$out/message_box_empty.png"
"$close_request" "$window"
closed empty 3

wait_exit 0 "the last box" 5
echo "message_box: looked right (screenshot $shot), closed by Return, a click and a close request"

#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Drags the bare frame with the mouse: a drag on the caption moves the
# window by exactly the pointer's offset, there and back; drags that start
# on the top strip or on the title's ends (outside the caption) move
# nothing. Then a click on the close picture ends the program with 0.
# Arguments: frame_window, output folder, width, height.
set -euo pipefail

frame_window=$1
out=$2
width=$3
height=$4
name=frame_drag_${width}x${height}
# shellcheck source=frame_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/frame_session.sh"

# drag X Y DX DY: presses the left button at window point (X, Y), moves the
# pointer by (DX, DY) in five equal steps and releases it there. Equal steps
# matter: once the window has followed one, the next leaves the pointer at
# the same place inside the window, which SDL does not report as motion.
drag() {
  local sx sy step
  read -r sx sy <<<"$(window_position)"
  sx=$((sx + $1))
  sy=$((sy + $2))
  xdotool mousemove --sync "$sx" "$sy"
  sleep 0.1
  xdotool mousedown 1
  sleep 0.1
  for step in 1 2 3 4 5; do
    xdotool mousemove --sync $((sx + $3 * step / 5)) $((sy + $4 * step / 5))
    sleep 0.1
  done
  xdotool mouseup 1
  sleep 0.1
}

start_frame --size "$width" "$height"
W=$win_w
expect_position "$win_x" "$win_y" "after showing"

# The caption label takes the mouse from x 82 to W - 95, rows 11 to 39.
drag $((W / 2)) 20 60 40
expect_position $((win_x + 60)) $((win_y + 40)) "a caption drag by (60, 40)"

# Presses that no move handler of the caption sees: the top strip (a grip,
# with sizing off), the title's left end beside the control box, its right
# end left of the buttons. Give each time to do something wrong.
for start in "$((W / 2)) 2" "60 30" "$((W - 60)) 30"; do
  read -r x y <<<"$start"
  drag "$x" "$y" 60 40
  sleep 0.3
  expect_position $((win_x + 60)) $((win_y + 40)) "a drag from window point ($x, $y)"
done

# The caption still drags, back to where the window started; near the
# label's left end this time.
drag 90 35 -60 -40
expect_position "$win_x" "$win_y" "a caption drag by (-60, -40)"

# The close picture.
read -r x y <<<"$(window_position)"
xdotool mousemove --sync $((x + W - 21 + 8)) $((y + 4 + 9)) click 1
wait_exit 0 "a click on the close picture" 5
echo "$name: caption drags moved the window by the pointer's offsets, other drags did not; closed by its picture"

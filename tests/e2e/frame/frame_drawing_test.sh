#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Shows the bare frame at a given size and compares its pixels on the
# screen with the frame's pictures: the title pieces (filled when the window
# is activated), the buttons, the borders, the bottom edge and the form
# colour in the free rectangle; the caption is white and centred in its
# label. Then a close request (WM_DELETE_WINDOW) ends the program with 0.
# Arguments: frame_window, x11_close_request, screenshot.sh, the pictures'
# folder, output folder, width, height.
set -euo pipefail

frame_window=$1
close_request=$2
screenshot=$3
pictures=$4
out=$5
width=$6
height=$7
name=frame_drawing_${width}x${height}
# shellcheck source=frame_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/frame_session.sh"

start_frame --size "$width" "$height"
((win_w == width && win_h == height)) || fail "READY says ${win_w}x$win_h, expected ${width}x$height"
W=$win_w
H=$win_h

# What to see, one point a line: window x, y, then a picture and the point
# in it, or a colour. Row 27 lies below the caption's letters.
checks="
10 10 title-left 10 10
80 27 title-left 80 27
81 27 title-center 0 27
200 27 title-center 119 27
300 2 title-center 219 2
$((W - 95)) 27 title-center $((W - 95 - 81)) 27
$((W - 94)) 27 title-right 0 27
$((W - 60)) 10 title-right 34 10
$((W - 1)) 30 title-right 93 30
$((W - 55 + 3)) 13 button-min 3 9
$((W - 55 + 8)) 13 button-min 8 9
$((W - 38 + 3)) 13 button-max 3 9
$((W - 38 + 8)) 13 button-max 8 9
$((W - 21 + 3)) 13 button-close 3 9
$((W - 21 + 8)) 13 button-close 8 9
3 100 border-left 3 60
$((W - 5)) 100 border-right 8 60
3 $((H - 6)) bottom-left 3 6
100 $((H - 6)) bottom-center 92 6
$((W - 5)) $((H - 6)) bottom-right 7 6
$((W - 1)) $((H - 1)) bottom-right 11 11
100 100 CFCFCF
10 40 CFCFCF
$((W - 14)) $((H - 13)) CFCFCF
"

# Prints the points that differ from what they should show; nothing when
# all match. JPEG decoders may round differently: a small tolerance.
mismatches() {
  local shot=$1 x y what px py want got
  while read -r x y what px py; do
    [ -n "$x" ] || continue
    if [ -z "${px:-}" ]; then
      want=$what
    else
      want=$(pixel "$pictures/$what.jpg" "$px" "$py")
    fi
    got=$(pixel "$shot" "$x" "$y")
    near "$got" "$want" 8 || echo "($x,$y) is #$got, expected #$want ($what${px:+ at $px,$py})"
  done <<<"$checks"
}

# Presenting is asynchronous: look again for a few seconds.
shot=$out/$name.png
for _ in $(seq 20); do
  window_shot "$shot"
  wrong=$(mismatches "$shot")
  [ -z "$wrong" ] && break
  sleep 0.2
done
[ -z "$wrong" ] || fail "the frame's pixels differ (screenshot $shot):"$'\n'"$wrong"

# The caption: white letters inside its label (x 82 to W - 95), on the
# label's top rows, centred on the label.
label_left=82
label_width=$((W - 175))
box=$(convert "$shot" -crop "${label_width}x16+$label_left+11" +repage \
  -fuzz 12% -fill black +opaque white -format '%@' info:)
[[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || fail "no white caption text in the label ($box)"
text_w=${BASH_REMATCH[1]}
text_x=${BASH_REMATCH[3]}
((text_w >= 40)) || fail "the caption's white pixels are only $text_w wide ($box)"
# Twice the centres, to stay in integers.
offset=$((2 * text_x + text_w - label_width))
((offset >= -4 && offset <= 4)) ||
  fail "the caption is not centred: its letters span x $((label_left + text_x)) to $((label_left + text_x + text_w - 1)) in a label from $label_left to $((label_left + label_width - 1))"

"$close_request" "$window"
wait_exit 0 "the close request" 5
echo "$name: frame pixels and centred caption match (screenshot $shot); closed by request"

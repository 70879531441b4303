#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The message box's caption under a window manager (Openbox, on a virtual
# screen of its own: tools/desktop_session.sh). A box with no text must be
# wide enough for Openbox to draw its caption "Cipherlet" whole, not cut
# short to "…". The caption as Openbox draws it is taken from the title bar
# of a box made wide by its text, and must be found pixel for pixel in the
# title bar of the box with no text.
# Arguments: message_box_demo, x11_close_request, output folder.
set -euo pipefail

demo=$1
close_request=$2
out=$3/caption
mkdir -p "$out"

here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../desktop_test_session.sh
source "$here/../desktop_test_session.sh"

start_test_desktop openbox 1024x768

wide='A text long enough to make the box much wider than its caption needs.'
start_program caption "$out" "$demo" "$wide" ""

# next_box NAME: waits for the program's next box (a visible window named
# Cipherlet other than the last one) to be framed by Openbox; sets $window,
# its width $box_width and $bar, the geometry of its frame's title bar.
last_window=""
next_box() {
  window=""
  local extents=""
  for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --pid "$pid" --name '^Cipherlet$' 2>/dev/null | grep -vx "${last_window:-none}" | head -n 1 || true)
    if [ -n "$window" ]; then
      extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '[0-9]*, [0-9]*, [0-9]*, [0-9]*$' || true)
      [ -n "$extents" ] && break
    fi
    kill -0 "$pid" 2>/dev/null || fail "$1: the program exited before its box showed"
    sleep 0.05
  done
  [ -n "$extents" ] || fail "$1: no box framed by Openbox within 10 s"
  last_window=$window
  local left right top x y
  IFS=', ' read -r left right top _ <<<"$extents"
  x=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
  y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')
  box_width=$(xwininfo -id "$window" | awk '/Width:/ {print $2}')
  bar="$((left + box_width + right))x${top}+$((x - left))+$((y - top))"
}

# grab NAME: the title bar now as NAME.png, and its white pixels (the
# caption's letters) as NAME-white.png.
grab() {
  import -window root -crop "$bar" +repage "$out/$1.png"
  convert "$out/$1.png" -colorspace Gray -threshold 90% "$out/$1-white.png"
}

# The caption of the wide box, from the middle of its title bar (away from
# the window icon and the buttons at its ends), cut to its letters, once
# Openbox has drawn them.
next_box wide
letters=0
for _ in $(seq 50); do
  grab wide
  convert "$out/wide-white.png" -gravity center -crop 200x+0+0 +repage -trim +repage "$out/caption.png"
  letters=$(convert "$out/caption.png" -format '%[fx:round(w*h*mean)]' info:)
  ((letters > 30)) && break
  sleep 0.1
done
((letters > 30)) || fail "the wide box's title bar shows no caption (only $letters white pixels; see $out/wide.png)"
"$close_request" "$window"
wait_for_line '^CLOSED$'

# Where the caption's letters fit best in the empty box's title bar, how
# many pixels differ ("0 @ X,Y" when they are all there; compare says "too
# dissimilar" when far off), once Openbox has drawn it.
next_box empty
for _ in $(seq 50); do
  grab empty
  match=$(compare -metric AE -subimage-search "$out/empty-white.png" "$out/caption.png" null: 2>&1 || true)
  [ "${match%% *}" = 0 ] && break
  sleep 0.1
done
[ "${match%% *}" = 0 ] ||
  fail "the caption of the box with no text (${box_width} pixels wide) is not drawn whole: compare says" \
    "'$match' (see $out/empty.png and $out/wide.png)"
"$close_request" "$window"
wait_exit 0 "the last box" 5
echo "message_box caption: drawn whole by Openbox on a box with no text, ${box_width} pixels wide"

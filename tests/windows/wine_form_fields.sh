# shellcheck shell=bash
# Sourced by the tests of the Windows window under Wine: the cipher form's
# fields and buttons by their places, read and written through the
# clipboard as a user would (xdotool, xclip). Needs the helpers of
# ../e2e/e2e_session.sh and ../e2e/desktops/window_probe.sh (move_pointer).

# form_at X Y SCALE: the form's top-left corner on screen and its scale.
form_at() {
  form_x=$1
  form_y=$2
  form_scale=$3
}

# The points of the form's fields and buttons, in its own pixels.
# shellcheck source=../forms/rc4main/rc4main_form.sh
source "$(dirname "${BASH_SOURCE[0]}")/../forms/rc4main/rc4main_form.sh"

# click X Y: a left click at the form's point X,Y.
click() {
  move_pointer $((form_x + $1 * form_scale)) $((form_y + $2 * form_scale))
  xdotool click 1
  sleep 0.2
}

# field_text Y: the text of the field at row Y, through the clipboard; an
# empty field copies nothing and leaves the marker put there before.
field_text() {
  local marker="(nothing copied)" text
  # xclip stays to serve the clipboard: not on this function's output.
  printf '%s' "$marker" | xclip -selection clipboard -i >/dev/null 2>&1
  click "$edit_x" "$1"
  xdotool key --clearmodifiers ctrl+a
  xdotool key --clearmodifiers ctrl+c
  # Wine takes the X selection a moment after the program copies.
  for _ in $(seq 15); do
    sleep 0.2
    text=$(timeout 5 xclip -o -selection clipboard)
    [ "$text" = "$marker" ] || break
  done
  [ "$text" = "$marker" ] || printf '%s' "$text"
}

# paste_into Y TEXT: replaces the field's text with TEXT from the clipboard.
paste_into() {
  printf '%s' "$2" | xclip -selection clipboard -i >/dev/null 2>&1
  click "$edit_x" "$1"
  xdotool key --clearmodifiers ctrl+a
  xdotool key --clearmodifiers ctrl+v
  sleep 0.4
}

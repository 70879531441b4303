# shellcheck shell=bash
# Sourced by the desktop tests: finds the program's window on the screen by
# its pixels (under Wayland nothing else tells where the compositor put
# it), and checks what it shows. Needs DISPLAY set to the desktop's Xvfb and
# the helpers of ../e2e_session.sh.
# shellcheck disable=SC2154  # desk_* come from tools/desktop_session.sh

# screen_shot OUT.png: the whole Xvfb screen.
screen_shot() {
  import -window root "$1"
}

# Puts the pointer in the screen's bottom-right corner, where weston draws
# it into the picture and where window_box does not look.
park_pointer() {
  xdotool mousemove --sync $((desk_width - 1)) $((desk_height - 1))
  sleep 0.2
}

# window_box PNG: "X Y W H" of what differs from the desktop's background
# (the colour of the top-left corner), outside the bottom and right 40
# pixels (the pointer, Openbox's task bar).
window_box() {
  convert "$1" -crop "$((desk_width - 40))x$((desk_height - 40))+0+0" +repage -fuzz 0 -trim \
    -format '%X %Y %w %h' info: | tr -d '+'
}

# wait_for_window W H: waits up to 15 s for a W x H window to show, and
# sets window_at to "X Y".
wait_for_window() {
  local box="" _
  for _ in $(seq 60); do
    kill -0 "$pid" 2>/dev/null || fail "$program_name exited before its window showed"
    screen_shot "$out/probe.png"
    box=$(window_box "$out/probe.png" 2>/dev/null || true)
    read -r bx by bw bh <<<"$box"
    if [ "${bw:-0}" = "$1" ] && [ "${bh:-0}" = "$2" ]; then
      window_at="$bx $by"
      return 0
    fi
    sleep 0.25
  done
  fail "no ${1}x$2 window showed (what differs from the background: $box)"
}

# expect_window_at X Y W H WHAT: waits up to 3 s for the window's pixels to
# be there.
expect_window_at() {
  local box="" _
  for _ in $(seq 12); do
    screen_shot "$out/probe.png"
    box=$(window_box "$out/probe.png" 2>/dev/null || true)
    [ "$box" = "$1 $2 $3 $4" ] && return 0
    sleep 0.25
  done
  fail "$5: the window shows at ($box), expected ($1 $2 $3 $4)"
}

# The program's X window titled Cipherlet.
program_x_window() {
  local window
  window=$(xdotool search --all --pid "$pid" --name '^Cipherlet$' | head -n 1 || true)
  [ -n "$window" ] || fail "no X window titled Cipherlet"
  echo "$window"
}

# expect_x_window_at X Y W H: the X server agrees on the window's place.
expect_x_window_at() {
  local window X Y WIDTH HEIGHT SCREEN
  window=$(program_x_window)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  [ "$X $Y $WIDTH $HEIGHT" = "$1 $2 $3 $4" ] || fail "X puts the window at $X $Y ${WIDTH}x$HEIGHT, expected $*"
}

# pixel PNG X Y: the pixel's colour as RRGGBB.
pixel() {
  convert "$1" -crop "1x1+$2+$3" +repage -depth 8 txt:- | tail -n 1 | grep -o '#[0-9A-Fa-f]\{6\}' | tr -d '#'
}

# near RRGGBB RRGGBB TOLERANCE: every channel within the tolerance.
near() {
  local a=$1 b=$2 tol=$3 i d
  for i in 0 2 4; do
    d=$((16#${a:i:2} - 16#${b:i:2}))
    ((d < 0)) && d=$((-d))
    ((d <= tol)) || return 1
  done
}

# expect_frame_pixels PNG X Y PICTURES: the window at X, Y shows the frame's
# pictures at their places and the panel's face inside.
expect_frame_pixels() {
  local shot=$1 x=$2 y=$3 pictures=$4 probe name px py wx wy want got
  # picture, a pixel of it, the window pixel that shows it (415 wide)
  for probe in "title-left 20 15 20 15" "title-left 40 30 40 30" "title-center 0 20 150 20" \
    "title-right 60 30 381 30" "button-close 8 9 402 13" "border-left 3 0 3 200" \
    "bottom-center 100 3 108 313"; do
    read -r name px py wx wy <<<"$probe"
    want=$(pixel "$pictures/$name.jpg" "$px" "$py")
    got=$(pixel "$shot" $((x + wx)) $((y + wy)))
    near "$got" "$want" 2 || fail "window pixel ($wx, $wy) is #$got, $name.jpg has #$want there"
  done
  # The cipher form's panel, in the classic button face.
  got=$(pixel "$shot" $((x + 20)) $((y + 250)))
  near "$got" d4d0c8 0 || fail "the panel at (20, 250) is #$got, not the button face"
}

# drag_pointer X Y DX DY: presses the left button at screen point (X, Y),
# moves the pointer by (DX, DY) in five equal steps and releases it there.
drag_pointer() {
  local step
  xdotool mousemove --sync "$1" "$2"
  sleep 0.1
  xdotool mousedown 1
  sleep 0.1
  for step in 1 2 3 4 5; do
    xdotool mousemove --sync $(($1 + $3 * step / 5)) $(($2 + $4 * step / 5))
    sleep 0.1
  done
  xdotool mouseup 1
  sleep 0.2
}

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

# move_pointer X Y: moves the pointer there and waits until it is; xdotool's
# own wait would never end for a pointer that is there already.
move_pointer() {
  local X Y SCREEN WINDOW
  eval "$(xdotool getmouselocation --shell)"
  [ "$X $Y" = "$1 $2" ] || xdotool mousemove --sync "$1" "$2"
}

# Puts the pointer in the screen's bottom-right corner, where weston draws
# it into the picture and where window_box does not look.
park_pointer() {
  move_pointer $((desk_width - 1)) $((desk_height - 1))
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

# expect_x_window_at X Y W H [TOLERANCE]: the X server puts the window
# there (each coordinate within TOLERANCE, default 0), within 2 s.
expect_x_window_at() {
  local window X Y WIDTH HEIGHT SCREEN tolerance=${5:-0} _
  window=$(program_x_window)
  for _ in $(seq 20); do
    eval "$(xdotool getwindowgeometry --shell "$window")"
    if [ "$WIDTH $HEIGHT" = "$3 $4" ] && ((X - $1 <= tolerance && $1 - X <= tolerance)) &&
      ((Y - $2 <= tolerance && $2 - Y <= tolerance)); then
      return 0
    fi
    sleep 0.1
  done
  fail "X puts the window at $X $Y ${WIDTH}x$HEIGHT, expected $1 $2 $3x$4 (within $tolerance)"
}

# expect_frame_pixels PNG X Y PICTURES [SCALE]: the window at X, Y shows
# the frame's pictures at their places and the panel's face inside; at
# SCALE 2 or 3, the pictures drawn for it (<name>@2x.jpg) at the scaled
# places.
expect_frame_pixels() {
  local shot=$1 x=$2 y=$3 pictures=$4 scale=${5:-1} suffix="" probe name px py wx wy want got
  ((scale > 1)) && suffix="@${scale}x"
  # picture, a pixel of it, the window pixel that shows it (415 wide)
  for probe in "title-left 20 15 20 15" "title-left 40 30 40 30" "title-center 0 20 150 20" \
    "title-right 60 30 381 30" "button-close 8 9 402 13" "border-left 3 0 3 200" \
    "bottom-center 100 3 108 313"; do
    read -r name px py wx wy <<<"$probe"
    want=$(pixel "$pictures/$name$suffix.jpg" $((px * scale)) $((py * scale)))
    got=$(pixel "$shot" $((x + wx * scale)) $((y + wy * scale)))
    near "$got" "$want" 2 || fail "window pixel ($wx, $wy) times $scale is #$got, $name$suffix.jpg has #$want there"
  done
  # The cipher form's panel, in the classic button face.
  got=$(pixel "$shot" $((x + 20 * scale)) $((y + 250 * scale)))
  near "$got" d4d0c8 0 || fail "the panel at (20, 250) times $scale is #$got, not the button face"
}

# drag_pointer X Y DX DY: presses the left button at screen point (X, Y),
# moves the pointer by (DX, DY) in five equal steps and releases it there.
drag_pointer() {
  local step
  move_pointer "$1" "$2"
  sleep 0.1
  xdotool mousedown 1
  sleep 0.1
  for step in 1 2 3 4 5; do
    move_pointer $(($1 + $3 * step / 5)) $(($2 + $4 * step / 5))
    sleep 0.1
  done
  xdotool mouseup 1
  sleep 0.2
}

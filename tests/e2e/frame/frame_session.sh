# shellcheck shell=bash source-path=SCRIPTDIR
# Sourced by the frame tests, with the shared helpers of ../e2e_session.sh
# (failing, waiting for output lines and for the exit): starts frame_window,
# waits until its window is on screen and focused, and reads pixels and the
# window's position. The caller sets frame_window, out (an output folder)
# and name (a prefix for the files written there). Needs an X display
# without a window manager (tools/e2e.sh).
# The caller's variables, and those set here for it:
# shellcheck disable=SC2154,SC2034

# shellcheck source=../e2e_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e_session.sh"

# start_frame [ARGS...]: runs frame_window and sets window (the X window id)
# and win_x win_y win_w win_h from its READY line. The window gets the
# keyboard focus, which activates the form and fills the title pictures.
start_frame() {
  start_program "$name" "$out" "$frame_window" "$@"
  wait_for_line '^READY '
  read -r _ win_x win_y win_w win_h < <(grep '^READY ' "$log" | head -n 1)
  # By process and the ASCII end of the title: xdotool's name patterns do
  # not match its Chinese part.
  focus_program_window 'Frame$'
}

# Prints "X Y": the window's position on the screen, as X reports it.
window_position() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$window")"
  echo "$X $Y"
}

# expect_position X Y WHAT: waits up to 2 s for the window to be at X, Y.
expect_position() {
  local now=""
  for _ in $(seq 40); do
    now=$(window_position)
    [ "$now" = "$1 $2" ] && return 0
    sleep 0.05
  done
  fail "$3: the window is at ($now), expected ($1 $2)"
}

# window_shot OUT.png: the window's area of the screen, as PNG.
window_shot() {
  local x y
  read -r x y <<<"$(window_position)"
  "$screenshot" "$out/$name.screen.png" root
  convert "$out/$name.screen.png" -crop "${win_w}x${win_h}+$x+$y" +repage "$1"
}

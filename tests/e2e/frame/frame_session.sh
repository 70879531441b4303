# Sourced by the frame tests: starts frame_window, waits until its window is
# on screen and focused, reads pixels and the window's position, and closes
# it. The caller sets frame_window, out (an output folder) and name (a
# prefix for the files written there). Needs an X display without a window
# manager (tools/e2e.sh).

log=$out/$name.out
err=$out/$name.err
pid=""

fail() {
  echo "FAIL: $*" >&2
  echo "--- frame_window stdout:" >&2
  cat "$log" >&2 || true
  echo "--- frame_window stderr:" >&2
  cat "$err" >&2 || true
  exit 1
}

# Waits up to 10 s for a line of frame_window's output matching the pattern.
wait_for_line() {
  for _ in $(seq 200); do
    grep -q -- "$1" "$log" 2>/dev/null && return 0
    kill -0 "$pid" 2>/dev/null || fail "frame_window exited while waiting for '$1'"
    sleep 0.05
  done
  fail "no line '$1' within 10 s"
}

# start_frame [ARGS...]: runs frame_window and sets window (the X window id)
# and win_x win_y win_w win_h from its READY line. The window gets the
# keyboard focus, which activates the form and fills the title pictures.
start_frame() {
  mkdir -p "$out"
  rm -f "$log" "$err"
  "$frame_window" "$@" >"$log" 2>"$err" &
  pid=$!
  trap 'kill "$pid" 2>/dev/null || true' EXIT
  wait_for_line '^READY '
  read -r _ win_x win_y win_w win_h < <(grep '^READY ' "$log" | head -n 1)
  # By process and the ASCII end of the title: xdotool's name patterns do
  # not match its Chinese part.
  window=$(xdotool search --all --pid "$pid" --name 'Frame$' | head -n 1 || true)
  [ -n "$window" ] || fail "no window of frame_window named '... Frame'"
  # No window manager: give the window the focus ourselves.
  xdotool windowfocus --sync "$window"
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

# pixel IMAGE X Y: the pixel's colour as RRGGBB.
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

# window_shot OUT.png: the window's area of the screen, as PNG.
window_shot() {
  local x y
  read -r x y <<<"$(window_position)"
  "$screenshot" "$out/$name.screen.png" root
  convert "$out/$name.screen.png" -crop "${win_w}x${win_h}+$x+$y" +repage "$1"
}

# expect_exit_0 WHAT: waits up to 5 s for frame_window to end; it must
# exit with 0.
expect_exit_0() {
  local status=0
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$pid" 2>/dev/null && fail "frame_window still runs 5 s after $1"
  wait "$pid" || status=$?
  trap - EXIT
  ((status == 0)) || fail "frame_window exited with $status after $1"
}

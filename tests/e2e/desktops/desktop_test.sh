#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# desktop_test.sh KIND CIPHERLET WEB-HOST PICTURES OUTPUT-FOLDER
# The real program on one kind of desktop (tools/desktop_session.sh: none,
# openbox or weston), each on a virtual screen of its own: the window is
# drawn (pixels of the frame's pictures and the panel where they belong), a
# drag on the caption moves it by the pointer's offset, and a click on the
# close picture ends the program with exit code 0 and opens the source-code
# page once; the window carries the desktop entry's ID as its class or app
# ID, and under X both icon sizes. Under weston the program sees only WAYLAND_DISPLAY, where the
# compositor places windows and moves them on a caption press; there it
# must also refuse to start, with a reason, where it cannot draw.
set -euo pipefail

kind=$1
program=$2
source_page="http://$3/showsoft.asp?id=64"
pictures=$4
out=$5/$kind
mkdir -p "$out"

here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../desktop_test_session.sh
source "$here/../desktop_test_session.sh"

start_test_desktop "$kind" 1024x768

# shellcheck source=window_probe.sh
source "$here/window_probe.sh"

# A stand-in browser launcher that notes each address it is given.
record_opened_addresses "$out"

if [ "$kind" = weston ]; then
  # Without GL behind the window surface (here: no EGL library to load)
  # nothing can be drawn; the program must say so and end, not run unseen.
  start_program unseen "$out" env "${desk_env[@]}" SDL_VIDEO_EGL_DRIVER=/nonexistent/libEGL.so "$program"
  wait_exit 1 "starting where nothing can be drawn" 10
  grep -q '^cipherlet: cannot draw into a window' "$err" || fail "no reason on standard error"

  # The window's app ID, as the program's Wayland requests say it.
  start_program app_id "$out" env "${desk_env[@]}" WAYLAND_DEBUG=client "$program"
  for _ in $(seq 100); do
    grep -q 'xdg_toplevel@[0-9]*\.set_app_id(' "$err" && break
    sleep 0.1
  done
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
  set_app_id=$(grep -o 'xdg_toplevel@[0-9]*\.set_app_id("[^"]*")' "$err" | head -n 1 || true)
  [[ "$set_app_id" == *".set_app_id(\"io.keltmere.Cipherlet\")" ]] || fail "the app ID set was: '$set_app_id'"
fi

W=415
H=322
start_program cipherlet "$out" env "${desk_env[@]}" "PATH=$out/bin:$PATH" "$program"
park_pointer
wait_for_window "$W" "$H"
read -r x y <<<"$window_at"
screen_shot "$out/shown.png"
expect_frame_pixels "$out/shown.png" "$x" "$y" "$pictures"
app_id=io.keltmere.Cipherlet
if [ "$kind" != weston ]; then
  expect_x_window_at "$x" "$y" "$W" "$H"
  # Docks match the window with the desktop entry by its class.
  wm_class=$(xprop -id "$(program_x_window)" WM_CLASS)
  [ "$wm_class" = "WM_CLASS(STRING) = \"$app_id\", \"$app_id\"" ] || fail "the window's class is: $wm_class"
  # Both icon sizes, for the task bar and the window switcher to pick from.
  icons=$(xprop -id "$(program_x_window)" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
  [ "$icons" = "Icon (32 x 32) Icon (16 x 16) " ] || fail "the window's icons are: $icons"
fi

# The caption runs from x 82 to W - 95, rows 11 to 39.
drag_pointer $((x + W / 2)) $((y + 20)) 60 40
park_pointer
expect_window_at $((x + 60)) $((y + 40)) "$W" "$H" "after a caption drag by (60, 40)"
[ "$kind" = weston ] || expect_x_window_at $((x + 60)) $((y + 40)) "$W" "$H"
screen_shot "$out/dragged.png"
expect_frame_pixels "$out/dragged.png" $((x + 60)) $((y + 40)) "$pictures"

# The close picture: 21 pixels from the right edge, 4 from the top.
move_pointer $((x + 60 + W - 21 + 8)) $((y + 40 + 4 + 9))
xdotool click 1
wait_exit 0 "a click on the close picture" 10
opened=$(opened_addresses)
[ "$opened" = "$source_page" ] || fail "the addresses opened were: '$opened'"
echo "PASS ($kind): drawn at $x,$y; a caption drag moved it by (60, 40); closed with 0, opened $opened once"

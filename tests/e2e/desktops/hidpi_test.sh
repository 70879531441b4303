#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# hidpi_test.sh CIPHERLET WEB-HOST PICTURES TEXT-CRISPNESS OUTPUT-FOLDER
# The real program on a high-density X screen, as desktops set one up for
# 200 % (the X resource Xft.dpi: 192), on a bare Xvfb of its own: the scale
# comes from the X resources (the program's own CIPHERLET_SCALE wins over
# them); the window is 830 x 644 and centred to the pixel; the frame shows
# the pictures drawn at 2x; the text is drawn at 2x, as crisp as native
# text (measured by text_crispness against the 1x window's text repeated
# pixel for pixel); an encryption and its decryption through the window at
# the scaled coordinates; a caption drag moves the window by the pointer's
# offset; the close picture ends the program with 0 and opens the page once.
set -euo pipefail

program=$1
source_page="http://$2/showsoft.asp?id=64"
pictures=$3
crispness=$4
out=$5/hidpi
mkdir -p "$out"

here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../desktop_test_session.sh
source "$here/../desktop_test_session.sh"

screen_w=1280
screen_h=1024
start_test_desktop none "${screen_w}x$screen_h"
# shellcheck source=window_probe.sh
source "$here/window_probe.sh"

record_opened_addresses "$out"

# run_until_shown W H [VAR=VALUE...]: starts the program, waits for its W x H
# window and gives it the keyboard (which also fills the title pictures);
# sets x and y.
run_until_shown() {
  local w=$1 h=$2
  shift 2
  start_program cipherlet "$out" env "${desk_env[@]}" "PATH=$out/bin:$PATH" "$@" "$program"
  park_pointer
  wait_for_window "$w" "$h"
  read -r x y <<<"$window_at"
  xdotool windowfocus --sync "$(program_x_window)"
  park_pointer
}

end_program() {
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
}

# The 1x window, for comparing the text.
run_until_shown 415 322
screen_shot "$out/one-screen.png"
convert "$out/one-screen.png" -crop "415x322+$x+$y" +repage "$out/one.png"
end_program

# Desktops at 200 % publish Xft.dpi: 192.
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t192\n')"
run_until_shown 415 322 CIPHERLET_SCALE=1
end_program

W=830
H=644
run_until_shown "$W" "$H"
[ "$x $y" = "$(((screen_w - W) / 2)) $(((screen_h - H) / 2))" ] || fail "the 2x window is at $x,$y, not centred"
expect_x_window_at "$x" "$y" "$W" "$H"
screen_shot "$out/two-screen.png"
convert "$out/two-screen.png" -crop "${W}x$H+$x+$y" +repage "$out/two.png"
expect_frame_pixels "$out/two-screen.png" "$x" "$y" "$pictures" 2

# Boxes of text on the panel, in the form's pixels: the first label, the
# QQ and MSN line, the web address.
"$crispness" "$out/one.png" "$out/two.png" 2 35 60 70 18 35 230 250 18 195 262 175 16 >"$out/crispness.txt" ||
  fail "the 2x text is not crisp: $(cat "$out/crispness.txt")"
cat "$out/crispness.txt"

# The controls at twice their form coordinates (see tests/app/cipherlet_e2e.sh).
click() {
  move_pointer $((x + $1 * 2)) $((y + $2 * 2))
  xdotool click 1
  sleep 0.2
}
# shellcheck source=../../forms/rc4main/rc4main_form.sh
source "$here/../../forms/rc4main/rc4main_form.sh"
encrypt_published_vector " at 2x"

# The caption, dragged by an even and an odd offset: the window follows the
# pointer to the device pixel (an odd one within one, as form pixels are two).
drag_pointer $((x + W / 2)) $((y + 40)) 60 40
expect_x_window_at $((x + 60)) $((y + 40)) "$W" "$H"
drag_pointer $((x + 60 + W / 2)) $((y + 40 + 40)) -61 -41
expect_x_window_at $((x - 1)) $((y - 1)) "$W" "$H" 1

read -r x y <<<"$(xdotool getwindowgeometry --shell "$(program_x_window)" | awk -F= '/^[XY]=/ { printf "%s ", $2 }')"
move_pointer $((x + (415 - 21 + 8) * 2)) $((y + (4 + 9) * 2))
xdotool click 1
wait_exit 0 "a click on the 2x close picture" 10
opened=$(opened_addresses)
[ "$opened" = "$source_page" ] || fail "the addresses opened were: '$opened'"
echo "PASS: 2x from Xft.dpi, ${W}x$H centred, crisp text, $ciphertext, drags followed the pointer, closed with 0"

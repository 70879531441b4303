#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# cipherlet_e2e.sh CIPHERLET WEB-HOST OUTPUT-FOLDER
# Drives the real program on the X display in $DISPLAY (tools/e2e.sh starts
# one) with xdotool and the clipboard: the window's size, place and title;
# an encryption with a published RC4 test vector and its decryption; the
# close picture, which opens the source-code page once and ends the program
# with exit code 0. Exits 77 (skipped) without a display.
set -euo pipefail

program=$1
source_page="http://$2/showsoft.asp?id=64"
out=$3

# shellcheck source=../e2e/e2e_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/e2e_session.sh"
require_x_display

# A stand-in browser launcher that notes each address it is given.
record_opened_addresses "$out"

start_program cipherlet "$out" env "PATH=$out/bin:$PATH" "$program"

window=$(timeout 15 xdotool search --sync --onlyvisible --name '^Cipherlet$' | head -n 1) \
  || fail "no window titled Cipherlet appeared"
[ "$(xdotool getwindowname "$window")" = "Cipherlet" ] || fail "the title is '$(xdotool getwindowname "$window")'"

eval "$(xdotool getwindowgeometry --shell "$window")"
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
[ "$WIDTH" = 415 ] && [ "$HEIGHT" = 322 ] || fail "the window is ${WIDTH}x${HEIGHT}, not 415x322"
[ "$X" = $(((screen_w - 415) / 2)) ] && [ "$Y" = $(((screen_h - 322) / 2)) ] \
  || fail "the window is at $X,$Y, not centred on ${screen_w}x${screen_h}"

# The icon: a 32 x 32 picture in _NET_WM_ICON.
xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "the window has no 32x32 icon"

# No window manager runs: give the window the keyboard itself.
xdotool windowfocus --sync "$window"
sleep 0.3

# Window coordinates of a control's middle.
click() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.2
}
# shellcheck source=../forms/rc4main/rc4main_form.sh
source "$(dirname "${BASH_SOURCE[0]}")/../forms/rc4main/rc4main_form.sh"

encrypt_published_vector ""
plaintext=$(copy_field "$edit_x" "$ed_src_y")
[ "$plaintext" = "Plaintext" ] || fail "the plaintext field holds '$plaintext'"

# The close picture: 21 pixels from the right edge, 4 from the top.
click $((415 - 21 + 8)) $((4 + 9))
wait_exit 0 "a click on the close picture" 10

opened=$(opened_addresses)
[ "$opened" = "$source_page" ] || fail "the addresses opened were: '$opened'"
# Xlib's Compose table folder is the program's own business.
[ "$(cat "$out/opened-compose-cache")" = unset ] \
  || fail "the browser opener was given XCOMPOSECACHE=$(cat "$out/opened-compose-cache")"

echo "PASS: window 415x322 at $X,$Y; $ciphertext; closed with exit code 0, opened $opened"

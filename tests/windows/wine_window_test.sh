#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# wine_window_test.sh CIPHERLET.EXE LINUX-CIPHERLET WEB-HOST PICTURES OUTPUT-FOLDER SCALE
# The Windows program's window under Wine, on a bare X display, with
# Wine's resolution (LogPixels) at 96 x SCALE: the window shows centred at
# 415 x 322 times SCALE with the frame's pictures (the Linux pixel probes)
# and carries the executable's icon at the sizes Windows uses at that
# resolution; a table of texts pasted into the window encrypts to what the
# Linux program's command line gives and decrypts back; a caption drag moves
# the window by the pointer's offset; the close picture ends the program
# with exit code 0 and opens the source-code page once (Wine hands
# ShellExecute of a web address to xdg-open, the test's stand-in).
# Screenshots: OUTPUT-FOLDER/wine-SCALEx/{shown,dragged}.png.
set -euo pipefail

exe=$1
linux=$2
source_page="http://$3/showsoft.asp?id=64"
pictures=$4
scale=$6
out=$5/wine-${scale}x
mkdir -p "$out"
[ -x "$linux" ] || { echo "FAIL: no Linux program at $linux to compare with (build build/ first, as tools/test.sh does)"; exit 1; }

here=$(dirname "${BASH_SOURCE[0]}")
root=$here/../..
# shellcheck source=../e2e/e2e_session.sh
source "$root/tests/e2e/e2e_session.sh"
# shellcheck source=../../tools/desktop_session.sh
source "$root/tools/desktop_session.sh"
# shellcheck source=../../tools/wine_env.sh
source "$root/tools/wine_env.sh"

# Wine's resolution, in its registry, for this run only (the tests that use
# the prefix's registry take turns: CTest's RESOURCE_LOCK wine_display).
# Each program reads it as it starts. The server is kept for the whole run
# (tools/wine_env.sh), which saves the registry as it ends.
set_log_pixels() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
    /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}
trap 'stop_program; set_log_pixels 96; desktop_stop' EXIT
set_log_pixels $((96 * scale))

# Wine's programs of one prefix share its desktop process, which also
# serves their X clipboard: on the display tools/wine_e2e.sh gives, which
# this test then uses; alone, on an Xvfb of its own.
if [ -n "${DISPLAY:-}" ]; then
  read -r desk_width desk_height < <(xdotool getdisplaygeometry)
else
  desktop_start none 1280x1024
  export DISPLAY=$desk_x_display
fi
# shellcheck source=../e2e/desktops/window_probe.sh
source "$root/tests/e2e/desktops/window_probe.sh"

record_opened_addresses "$out"

W=$((415 * scale))
H=$((322 * scale))
start_program cipherlet "$out" env "PATH=$out/bin:$PATH" wine "$exe"
park_pointer
wait_for_window "$W" "$H"
read -r x y <<<"$window_at"
((x == (desk_width - W) / 2 && y == (desk_height - H) / 2)) ||
  fail "the ${W}x$H window shows at $x,$y, not centred on ${desk_width}x$desk_height"
window=$(program_x_window)
xdotool windowfocus --sync "$window"
park_pointer
screen_shot "$out/shown.png"
expect_frame_pixels "$out/shown.png" "$x" "$y" "$pictures" "$scale"

# Windows' icon sizes at this resolution (SM_CXICON, SM_CXSMICON), which
# Wine hands to X as the window's icons.
icons=$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | sort -u | tr '\n' ' ')
want_icons="Icon ($((16 * scale)) x $((16 * scale))) Icon ($((32 * scale)) x $((32 * scale))) "
[ "$icons" = "$want_icons" ] || fail "the window's icons are: $icons, expected $want_icons"

# A point of the form, in its own pixels, scaled to the screen.
click() {
  move_pointer $((x + $1 * scale)) $((y + $2 * scale))
  xdotool click 1
  sleep 0.2
}
# shellcheck source=../forms/rc4main/rc4main_form.sh
source "$root/tests/forms/rc4main/rc4main_form.sh"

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

key=$(field_text "$ed_pass_y")
[ -n "$key" ] || fail "the key field reads empty"
long512=$(printf 'q%.0s' $(seq 512))
texts=("Plaintext" "你好，世界" "€100" "$long512" "${long512}q")
for text in "${texts[@]}"; do
  # The Linux program refuses what the window leaves without a ciphertext.
  expected=$("$linux" encrypt --key "$key" "$text" 2>/dev/null || true)
  paste_into "$ed_src_y" "$text"
  click "$encode_x" "$buttons_y"
  ciphertext=$(field_text "$ed_tag_y")
  [ "$ciphertext" = "$expected" ] || fail "'${text:0:20}' (${#text} characters) encrypts to '$ciphertext', Linux gives '$expected'"
  click "$decode_x" "$buttons_y"
  decrypted=$(field_text "$ed_org_y")
  want=$text
  [ -n "$expected" ] || want=""
  [ "$decrypted" = "$want" ] || fail "'${text:0:20}' decrypts to '${decrypted:0:20}' (${#decrypted} characters)"
done
park_pointer

# The caption runs from x 82 to 415 - 95, rows 11 to 39 (form pixels).
# The form takes the pointer's place when it handles the press, as the
# system has it then (GetCursorPos); under Wine on a busy machine that can
# come after the first step of a quick drag, so the press gets time first.
move_pointer $((x + W / 2)) $((y + 20 * scale))
sleep 0.2
xdotool mousedown 1
sleep 0.6
for step in 1 2 3 4 5; do
  move_pointer $((x + W / 2 + 60 * step / 5)) $((y + 20 * scale + 40 * step / 5))
  sleep 0.1
done
xdotool mouseup 1
sleep 0.2
park_pointer
expect_window_at $((x + 60)) $((y + 40)) "$W" "$H" "after a caption drag by (60, 40)"
x=$((x + 60))
y=$((y + 40))
screen_shot "$out/dragged.png"
expect_frame_pixels "$out/dragged.png" "$x" "$y" "$pictures" "$scale"

# The close picture: 21 pixels from the right edge, 4 from the top.
click $((415 - 21 + 8)) $((4 + 9))
wait_exit 0 "a click on the close picture" 15
opened=$(opened_addresses)
[ "$opened" = "$source_page" ] || fail "the addresses opened were: '$opened'"
echo "PASS (${scale}x): ${W}x$H at the centre, icons $icons; ${#texts[@]} texts as on Linux; dragged by (60, 40); closed with 0, opened $opened once"

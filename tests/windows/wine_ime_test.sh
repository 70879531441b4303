#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# wine_ime_test.sh CIPHERLET.EXE LINUX-CIPHERLET OUTPUT-FOLDER
# Pinyin typed into the Windows program under Wine: IBus with its
# Intelligent Pinyin engine on a private D-Bus session, reaching Wine
# through IBus's XIM front end (ibus-x11, XMODIFIERS=@im=ibus). "nihao"
# and Space commit 你好 into the plaintext field: the input method's own
# candidate list shows while composing (IBus's window, which Wine's XIM
# places by the window rather than at the caret), and the field then
# encrypts to what the Linux program's command line gives for 你好.
# Screenshots: OUTPUT-FOLDER/ime/{composing,committed}.png.
set -euo pipefail
exe=$1
linux=$2
out=$3/ime
mkdir -p "$out"
[ -n "${DISPLAY:-}" ] || { echo "no display: run through tools/wine_e2e.sh"; exit 77; }
[ -x "$linux" ] || { echo "FAIL: no Linux program at $linux to compare with"; exit 1; }
[ -x /usr/libexec/ibus-x11 ] || { echo "FAIL: /usr/libexec/ibus-x11 is missing (tools/deps.sh test)"; exit 1; }

here=$(dirname "${BASH_SOURCE[0]}")
root=$here/../..
# shellcheck source=../e2e/e2e_session.sh
source "$root/tests/e2e/e2e_session.sh"
# shellcheck source=../e2e/ime/ibus_session.sh
source "$root/tests/e2e/ime/ibus_session.sh"
# shellcheck source=../../tools/wine_env.sh
source "$root/tools/wine_env.sh"
# shellcheck source=../e2e/desktops/window_probe.sh
source "$root/tests/e2e/desktops/window_probe.sh"
# shellcheck source=wine_form_fields.sh
source "$here/wine_form_fields.sh"
trap 'stop_program; stop_ibus' EXIT

# The IBus session changes HOME and the XDG folders; Wine keeps its prefix.
prefix=$WINEPREFIX
start_ibus "$out/session" || exit 1
export WINEPREFIX=$prefix
/usr/libexec/ibus-x11 --kill-daemon >"$out/ibus-x11.log" 2>&1 &
ibus_pids+=("$!")
for _ in $(seq 100); do
  xprop -root XIM_SERVERS 2>/dev/null | grep -q '@server=ibus' && break
  sleep 0.1
done
xprop -root XIM_SERVERS | grep -q '@server=ibus' || fail "ibus-x11 did not register its XIM server"
export XMODIFIERS=@im=ibus

start_program cipherlet "$out" wine "$exe"
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Cipherlet$' | head -n 1) ||
  fail "no window titled Cipherlet appeared"
xdotool windowfocus --sync "$window"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
form_at "$X" "$Y" 1

# Whether the plaintext field shows no text: its inside, right of where
# the caret stands, all white.
field_is_empty() {
  import -window root "$out/field.png"
  [ "$(convert "$out/field.png" -crop "250x14+$((form_x + 120))+$((form_y + 63))" +repage -format '%[fx:minima]' info:)" = 1 ]
}

click "$edit_x" "$ed_src_y"
# The form starts with a text there, which the check must see.
! field_is_empty || fail "the plaintext field shows no text at the start"
# Keys reach the field through IBus's XIM server once Wine's input context
# for the window is connected to it, a moment after the window has the
# focus: the field's text is deleted until it shows empty, before the
# pinyin is typed.
emptied=""
for _ in $(seq 25); do
  xdotool key --clearmodifiers ctrl+a BackSpace
  sleep 0.2
  field_is_empty && { emptied=yes; break; }
done
[ -n "$emptied" ] || fail "Ctrl+A and BackSpace through the input method never emptied the plaintext field"
xdotool type --delay 100 nihao
candidates=""
for _ in $(seq 50); do
  for w in $(xdotool search --onlyvisible --classname '^ibus-ui-gtk3$' 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    ((WIDTH > 40 && HEIGHT > 20)) && candidates="${WIDTH}x$HEIGHT at $X,$Y"
  done
  [ -n "$candidates" ] && break
  sleep 0.1
done
import -window root "$out/composing.png"
[ -n "$candidates" ] || fail "no candidate list showed while composing"
xdotool key space
sleep 0.5
import -window root "$out/committed.png"

text=$(field_text "$ed_src_y")
[ "$text" = "你好" ] || fail "the plaintext field holds '$text' after nihao and Space, not 你好"
key=$(field_text "$ed_pass_y")
click "$encode_x" "$buttons_y"
ciphertext=$(field_text "$ed_tag_y")
expected=$("$linux" encrypt --key "$key" 你好)
[ "$ciphertext" = "$expected" ] || fail "你好 typed in pinyin encrypts to '$ciphertext', Linux gives '$expected'"
echo "PASS: nihao + Space committed 你好 (candidates $candidates), encrypting to $ciphertext as on Linux"

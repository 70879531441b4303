#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# ibus_restart_test.sh CIPHERLET OUTPUT-FOLDER [weston]
# The input method restarts under the running program, as `ibus restart`
# does it and as a daemon killed (kill -9) and started anew does it:
# pinyin typed before and after each gives Chinese text, with no restart of
# the program. IBus and the Intelligent Pinyin engine (ibus-libpinyin) on a
# private D-Bus session (ibus_session.sh), on the X display in $DISPLAY
# (tools/e2e.sh starts one); the field's text is read through the
# clipboard. With "weston" the program and IBus run on weston alone
# (WAYLAND_DISPLAY, no DISPLAY), nested in an X server of the test's own,
# and the field is read by its picture: the same after each restart as
# before, and not the picture of "nihao " typed without the input method.
# Exits 77 (skipped) without a display.
set -euo pipefail

program=$1
out=$2
desktop=${3:-}

tools=(ibus-daemon ibus dbus-daemon dbus-send xdotool xclip)
[ "$desktop" = weston ] && tools+=(weston Xvfb convert import)
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (run tools/deps.sh)" >&2; exit 1; }
done
if [ "$desktop" != weston ] && [ -z "${DISPLAY:-}" ]; then
  echo "no X display (run tools/e2e.sh)"
  exit 77
fi

here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../e2e_session.sh
source "$here/../e2e_session.sh"
# shellcheck source=ibus_session.sh
source "$here/ibus_session.sh"
session=$out/session

# The plaintext field (focused from the start) and the key field in window
# coordinates.
field_x=240
field_y=70
key_y=102

if [ "$desktop" = weston ]; then
  # shellcheck source=../../../tools/desktop_session.sh
  source "$here/../../../tools/desktop_session.sh"
  trap 'stop_program; stop_ibus; desktop_stop' EXIT
  desktop_start weston 1024x768
  export DISPLAY=$desk_x_display
  # shellcheck source=../desktops/window_probe.sh
  source "$here/../desktops/window_probe.sh"
  ibus_env=("${desk_env[@]}")
  ibus_panel=disable
  start_ibus "$session" || exit 1
  start_program cipherlet "$out" env "${desk_env[@]}" "$program"
  park_pointer
  wait_for_window 415 322
  read -r win_x win_y <<<"$window_at"
  click_at() {
    move_pointer $((win_x + $1)) $((win_y + $2))
    xdotool click 1
    sleep 0.2
  }
  # The field's text as drawn, with the focus in the key field (no caret,
  # no selection in it).
  read_field() {
    click_at $field_x $key_y
    park_pointer
    screen_shot "$out/field.png"
    convert "$out/field.png" -crop "265x20+$((win_x + 114))+$((win_y + 60))" +repage rgb:- | md5sum | cut -d' ' -f1
    click_at $field_x $field_y
  }
  click_at $field_x $field_y
else
  trap 'stop_program; stop_ibus' EXIT
  start_ibus "$session" || exit 1
  start_program cipherlet "$out" "$program"
  window=$(timeout 15 xdotool search --sync --onlyvisible --name '^Cipherlet$' | head -n 1) \
    || fail "no window titled Cipherlet appeared"
  xdotool windowfocus --sync "$window"
  sleep 0.5
  # The field's text, through the clipboard.
  read_field() {
    xdotool mousemove --window "$window" $field_x $field_y click 1
    sleep 0.2
    xdotool key --clearmodifiers ctrl+a ctrl+c
    sleep 0.3
    xclip -o -selection clipboard
  }
fi

# nihao and Space over the field's whole text; prints what the field then
# holds (read_field).
type_nihao() {
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 60 nihao
  sleep 0.5
  xdotool key space
  sleep 0.5
  read_field
}

if [ "$desktop" = weston ]; then
  # What nihao + Space looks like typed without the input method, then with it.
  # (It fails to run setxkbmap, which has no X display here, and switches.)
  ibus_cmd engine xkb:us::eng >/dev/null 2>&1 || true
  sleep 0.5
  [ "$(ibus_cmd engine 2>/dev/null)" = xkb:us::eng ] || fail "IBus did not switch to the keyboard layout's engine"
  raw=$(type_nihao)
  use_pinyin "$session" || fail "IBus did not start the pinyin engine"
  expected=$(type_nihao)
  [ "$expected" != "$raw" ] || fail "before the input method restarts: nihao + Space shows as typed raw"
else
  expected=你好
fi

# expect_nihao WHEN: nihao + Space gives what it gave before.
expect_nihao() {
  local got
  got=$(type_nihao)
  [ "$got" = "$expected" ] || fail "$1: nihao + Space gives '$got', not '$expected'"
}

expect_nihao "before the input method restarts"

# 1. `ibus restart`: the daemon starts itself anew, at a new address.
old_address=$(ibus_cmd address)
ibus_cmd restart >/dev/null 2>&1 || true
address=$old_address
for _ in $(seq 100); do
  address=$(ibus_cmd address 2>/dev/null || true)
  [ -n "$address" ] && [ "$address" != "$old_address" ] && panel_running && break
  sleep 0.1
done
[ "$address" != "$old_address" ] || fail "ibus restart left the daemon at its old address"
use_pinyin "$session" || fail "IBus did not start the pinyin engine after ibus restart"
expect_nihao "after ibus restart"

# 2. The daemon killed, its address file left behind, and a new one started.
killed=$(ibus_address_file_pid)
[ -n "$killed" ] || fail "no daemon process id in IBus's address file"
kill -9 "$killed"
for _ in $(seq 50); do
  kill -0 "$killed" 2>/dev/null || break
  sleep 0.1
done
sleep 1
start_ibus_daemon "$session" || fail "the new IBus daemon did not start"
expect_nihao "after the daemon was killed and started again"

kill -0 "$pid" 2>/dev/null || fail "the program ended"
echo "PASS${desktop:+ ($desktop)}: nihao + Space gave ${expected} before and after ibus restart and after a new" \
  "daemon replaced a killed one"

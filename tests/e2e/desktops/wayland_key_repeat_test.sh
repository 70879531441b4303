#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# wayland_key_repeat_test.sh CIPHERLET OUTPUT-FOLDER
# Under weston (the program on WAYLAND_DISPLAY only) a held key repeats:
# Wayland leaves repeating to the program, and the event loop must wake to
# let SDL make the repeats while the key is down. One press of "a" in the
# key field, then "a" held for 1.5 s (weston repeats after 400 ms, 40 a
# second): the field's dark pixels must grow to many times one letter's.
set -euo pipefail

program=$1
out=$2/wayland-key-repeat
mkdir -p "$out"

here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../desktop_test_session.sh
source "$here/../desktop_test_session.sh"
trap 'xdotool keyup a 2>/dev/null || true; stop_program; desktop_stop' EXIT

start_test_desktop weston 1024x768
# shellcheck source=window_probe.sh
source "$here/window_probe.sh"

start_program cipherlet "$out" env "${desk_env[@]}" "$program"
park_pointer
wait_for_window 415 322
read -r x y <<<"$window_at"

# ink: the dark pixels inside the key field (form 120..370 x 95..109).
ink() {
  screen_shot "$out/$1.png"
  convert "$out/$1.png" -crop "250x14+$((x + 120))+$((y + 95))" +repage -threshold 50% -negate \
    -format '%[fx:round(mean*w*h)]' info:
}

move_pointer $((x + 246)) $((y + 102))
xdotool click 1
sleep 0.3
park_pointer
empty=$(ink empty)
xdotool key a
sleep 0.3
one=$(ink one)
xdotool keydown a
sleep 1.5
xdotool keyup a
sleep 0.3
held=$(ink held)
letter=$((one - empty))
((letter > 0)) || fail "one press of a left no ink in the key field ($empty, then $one)"
((held - empty > 8 * letter)) ||
  fail "holding a for 1.5 s gave $((held - empty)) dark pixels, one letter has $letter: no repeats"
echo "PASS: one a is $letter dark pixels, a held for 1.5 s gave $((held - empty))"

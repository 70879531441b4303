#!/usr/bin/env bash
# tools/orca_check.sh [BUILD-DIR]
# A check by ear, without the ear: runs Cipherlet under the screen reader
# Orca on a virtual X display of its own, with a private session bus (and the
# accessibility bus it starts), speech-dispatcher speaking through espeak-ng
# into libao's null driver, and Orca's debug log. Types a plaintext, moves
# with Tab to RC4加密, presses it, moves to the ciphertext and back, then
# prints every line Orca spoke (its "SPEECH OUTPUT" lines). Not part of the
# tests: Orca's wording is its own and changes between its versions. Needs
# the program built in BUILD-DIR (default build/); installs Orca
# (tools/deps.sh orca).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ -x "$build/cipherlet" ] || { echo "$0: no $build/cipherlet (build it first)" >&2; exit 1; }
program=$(cd "$build" && pwd)/cipherlet
bash tools/deps.sh display test orca

work=$(mktemp -d)
pids=()
cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  [ -s "$work/speechd.pid" ] && kill "$(cat "$work/speechd.pid")" 2>/dev/null || true
  [ -s "$work/dbus.pid" ] && kill "$(cat "$work/dbus.pid")" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

. tools/virtual_display.sh
start_virtual_display "$work"
pids+=("$xvfb_pid")
# Nothing of the check reaches the user's settings, caches or sessions.
export GSETTINGS_BACKEND=memory XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work
dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 3>"$work/address" 4>"$work/dbus.pid"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/address")
export DBUS_SESSION_BUS_ADDRESS

# Speech with no sound card: libao's null driver (HOME is only
# speech-dispatcher's, for the .libao file).
mkdir -p "$work/speechd"
cp -r /etc/speech-dispatcher/. "$work/speechd/"
sed -i 's/^# *AudioOutputMethod .*/AudioOutputMethod "libao"/' "$work/speechd/speechd.conf"
echo "default_driver=null" >"$work/.libao"
HOME=$work speech-dispatcher -d -t 0 -C "$work/speechd" -P "$work/speechd.pid" -L "$work" >/dev/null 2>&1

orca --replace --debug-file="$work/orca.debug" -u "$work/orca-prefs" >"$work/orca.out" 2>&1 &
pids+=($!)
for _ in $(seq 100); do grep -qa 'SPEECH OUTPUT' "$work/orca.debug" 2>/dev/null && break; sleep 0.1; done

"$program" >"$work/cipherlet.out" 2>&1 &
pids+=($!)
window=$(timeout 15 xdotool search --sync --onlyvisible --name '^Cipherlet$' | head -n 1)
xdotool windowfocus --sync "$window"
sleep 3
step() {
  xdotool "$@"
  sleep 1.5
}
step type --delay 80 hello
step key Tab        # 解密结果
step key Tab        # RC4解密
step key Tab        # RC4加密
step key space      # encrypts
step key Tab        # 密钥
step key Tab        # 密文数据, the ciphertext
step key shift+Tab  # 密钥
# Orca may still be speaking: wait until its log has said nothing new for a second.
spoken() { grep -ac 'SPEECH OUTPUT' "$work/orca.debug" || true; }
for _ in $(seq 10); do
  before=$(spoken)
  sleep 1
  [ "$(spoken)" = "$before" ] && break
done
grep -a 'SPEECH OUTPUT' "$work/orca.debug" | sed 's/^[0-9:.]* - SPEECH OUTPUT: //; s/{.*}$//'

#!/usr/bin/env bash
# tools/screen_reader_bench.sh [RUNS] [BUILD-DIR]
# What a listening screen reader costs the program, on a virtual X display
# (Xvfb) with a private session bus and at-spi2-core's accessibility bus:
# each of RUNS rounds (default 5) starts BUILD-DIR/cipherlet (default
# build/, already built) with the accessibility bus up and switched off,
# reads its resident memory, switches IsEnabled on and takes the time until
# the program is in pyatspi's tree and its memory then; then presses 20
# keys in the focused field (XTest, from this script's own X connection)
# and takes, for each, the time from the press reaching the X server to the
# text-changed event pyatspi receives. Prints the medians.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
build=${2:-build}
[ -x "$build/cipherlet" ] || { echo "$0: $build/cipherlet is missing (build it first)" >&2; exit 1; }

dbus_pid=""
end_session() {
  [ -z "$dbus_pid" ] || kill "$dbus_pid" 2>/dev/null
}
. tools/virtual_display.sh
open_virtual_display_session
# The bus launcher's switches stay in memory, away from the user's settings.
export GSETTINGS_BACKEND=memory XDG_CONFIG_HOME=$work/config
dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 3>"$work/address" 4>"$work/pid"
dbus_pid=$(head -n 1 "$work/pid")
export DBUS_SESSION_BUS_ADDRESS
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/address")
export XDG_RUNTIME_DIR=$work

/usr/bin/python3 - "$build/cipherlet" "$runs" <<'PY'
import statistics, subprocess, sys, time
import dbus, pyatspi
from gi.repository import GLib
from Xlib import X, XK, display
from Xlib.ext import xtest

program, runs = sys.argv[1], int(sys.argv[2])
bus = dbus.SessionBus().get_object("org.a11y.Bus", "/org/a11y/bus")
bus.GetAddress(dbus_interface="org.a11y.Bus")
status = dbus.Interface(bus, "org.freedesktop.DBus.Properties")
context = GLib.MainContext.default()

def pump_until(test, seconds=15):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        if test():
            return True
        time.sleep(0.001)
    return False

def rss_kib(pid):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith("VmRSS:"):
            return int(line.split()[1])

appear, before, after, keys = [], [], [], []
stamps = []
pyatspi.Registry.registerEventListener(lambda e: stamps.append(time.monotonic()) if str(e.type).startswith(
    "object:text-changed:insert") else None, "object:text-changed:insert")
for _ in range(runs):
    status.Set("org.a11y.Status", "IsEnabled", False)
    proc = subprocess.Popen([program], stderr=subprocess.DEVNULL)
    window = subprocess.run(["xdotool", "search", "--sync", "--pid", str(proc.pid)], capture_output=True,
                            text=True).stdout.split()[0]
    time.sleep(1.0)
    before.append(rss_kib(proc.pid))
    start = time.monotonic()
    status.Set("org.a11y.Status", "IsEnabled", True)
    desktop = pyatspi.Registry.getDesktop(0)
    found = pump_until(lambda: any(a is not None and a.name == "Cipherlet" for a in desktop))
    appear.append((time.monotonic() - start) * 1000)
    after.append(rss_kib(proc.pid))
    if found:
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
        pump_until(lambda: False, 0.3)
        x = display.Display()
        code = x.keysym_to_keycode(XK.string_to_keysym("a"))
        for _ in range(20):
            del stamps[:]
            xtest.fake_input(x, X.KeyPress, code)
            x.sync()
            pressed = time.monotonic()
            xtest.fake_input(x, X.KeyRelease, code)
            x.flush()
            if pump_until(lambda: stamps, 5):
                keys.append((stamps[0] - pressed) * 1000)
            pump_until(lambda: False, 0.05)
        x.close()
    proc.kill()
    proc.wait()
    status.Set("org.a11y.Status", "IsEnabled", False)

print("runs: %d" % runs)
print("RSS without a listener:        %6d KiB" % statistics.median(before))
print("RSS with the bridge loaded:    %6d KiB (+%d KiB)" % (statistics.median(after),
                                                            statistics.median(after) - statistics.median(before)))
print("IsEnabled on to in the tree:   %6.1f ms" % statistics.median(appear))
print("key press to text-changed:     %6.2f ms (%d keys)" % (statistics.median(keys), len(keys)))
PY

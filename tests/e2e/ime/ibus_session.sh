# shellcheck shell=bash
# Sourced by the input-method tests: a private D-Bus session bus and an IBus
# daemon with the Intelligent Pinyin engine (ibus-libpinyin) on the X
# display in $DISPLAY, set up in a folder of their own so that nothing of
# the user's session or settings takes part. Settings live in memory
# (GSETTINGS_BACKEND=memory), so every run starts from the engines'
# defaults. Everything started is stopped on exit.
#
# start_ibus FOLDER: exports the session's environment (HOME, the XDG
# folders, DBUS_SESSION_BUS_ADDRESS) and starts the daemon
# (start_ibus_daemon).

ibus_pids=()
# The environment the daemon and the `ibus` commands run with (as `env
# "${ibus_env[@]}"`): under weston that of the program, without DISPLAY.
ibus_env=()
# The candidate window's panel, or "disable" (under weston GTK's panel
# finds no display it can open, and waiting for it would only take time).
ibus_panel=/usr/libexec/ibus-ui-gtk3
# ibus_cmd ARGS...: the ibus command in that environment, given 5 s.
ibus_cmd() {
  timeout 5 env "${ibus_env[@]}" ibus "$@"
}
ibus_cache=""
stop_ibus() {
  local p
  for p in "${ibus_pids[@]}"; do
    kill "$p" 2>/dev/null || true
  done
  # The engine may still be writing its files as it ends.
  if [ -n "$ibus_cache" ]; then
    rm -rf "$ibus_cache" 2>/dev/null || true
  fi
}

start_ibus() {
  local folder=$1
  rm -rf "$folder"
  mkdir -p "$folder/home" "$folder/config" "$folder/runtime"
  chmod 700 "$folder/runtime"
  # The daemon names its socket after XDG_CACHE_HOME, and libdbus (the
  # program's, SDL's) reaches socket names of up to 99 bytes only: a short
  # folder of its own, not one inside the test's output.
  ibus_cache=$(mktemp -d /tmp/ibus-cache.XXXXXX)
  export HOME=$folder/home XDG_CONFIG_HOME=$folder/config XDG_CACHE_HOME=$ibus_cache
  export XDG_RUNTIME_DIR=$folder/runtime GSETTINGS_BACKEND=memory
  unset IBUS_ADDRESS XMODIFIERS GTK_IM_MODULE QT_IM_MODULE SDL_IM_MODULE
  local address bus_pid
  # In the daemon's environment: what the bus starts (IBus's portal) finds
  # the daemon by it.
  { read -r address; read -r bus_pid; } < <(env "${ibus_env[@]}" dbus-daemon --session --fork --print-address=1 --print-pid=1)
  ibus_pids+=("$bus_pid")
  export DBUS_SESSION_BUS_ADDRESS=$address
  start_ibus_daemon "$folder"
}

# start_ibus_daemon FOLDER: an IBus daemon (again, after one ended) on the
# session start_ibus made; sets ibus_daemon_pid. Fails unless the pinyin
# engine is the active one within about 40 s.
start_ibus_daemon() {
  local folder=$1
  # The GTK panel draws the candidate window; the engine reads its settings
  # through IBus's in-memory config service; no emoji extension.
  env "${ibus_env[@]}" ibus-daemon --replace --panel="$ibus_panel" --config=/usr/libexec/ibus-memconf \
    --emoji-extension=disable \
    >>"$folder/ibus-daemon.log" 2>&1 &
  ibus_daemon_pid=$!
  ibus_pids+=("$ibus_daemon_pid")
  local _
  for _ in $(seq 200); do
    [ "$(ibus_address_file_pid)" = "$ibus_daemon_pid" ] && break
    sleep 0.1
  done
  use_pinyin "$folder"
}

# The daemon's process id as its address file tells it, or nothing.
ibus_address_file_pid() {
  sed -n 's/^IBUS_DAEMON_PID=//p' "$XDG_CONFIG_HOME"/ibus/bus/* 2>/dev/null | head -n 1
}

# use_pinyin FOLDER: waits for the panel, then makes the pinyin engine the
# active one.
use_pinyin() {
  local _
  # The panel, once it runs, switches to the first engine of its list (the
  # keyboard layout), so the pinyin engine is chosen after that, and held
  # when it is still the engine half a second later.
  for _ in $(seq 200); do
    panel_running && break
    sleep 0.1
  done
  for _ in $(seq 40); do
    ibus_cmd engine libpinyin >/dev/null 2>&1 || true  # may fail while the engine starts
    sleep 0.5
    [ "$(ibus_cmd engine 2>/dev/null)" = libpinyin ] && break
  done
  [ "$(ibus_cmd engine 2>/dev/null)" = libpinyin ] || {
    echo "FAIL: IBus did not start the libpinyin engine" >&2
    cat "$1/ibus-daemon.log" >&2
    return 1
  }
}

# Whether the panel holds its name on the IBus bus (or runs without one).
panel_running() {
  [ "$ibus_panel" = disable ] && return 0
  dbus-send --address="$(ibus_cmd address)" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.IBus.Panel 2>/dev/null | grep -q 'boolean true'
}

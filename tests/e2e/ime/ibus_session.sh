# shellcheck shell=bash
# Sourced by the input-method tests: a private D-Bus session bus and an IBus
# daemon with the Intelligent Pinyin engine (ibus-libpinyin) on the X
# display in $DISPLAY, set up in a folder of their own so that nothing of
# the user's session or settings takes part. Settings live in memory
# (GSETTINGS_BACKEND=memory), so every run starts from the engines'
# defaults. Everything started is stopped on exit.
#
# start_ibus FOLDER: exports the session's environment (HOME, the XDG
# folders, DBUS_SESSION_BUS_ADDRESS); fails unless the pinyin engine is the
# active one within about 40 s.

ibus_pids=()
stop_ibus() {
  local p
  for p in "${ibus_pids[@]}"; do
    kill "$p" 2>/dev/null || true
  done
}

start_ibus() {
  local folder=$1
  rm -rf "$folder"
  mkdir -p "$folder/home" "$folder/config" "$folder/cache" "$folder/runtime"
  chmod 700 "$folder/runtime"
  export HOME=$folder/home XDG_CONFIG_HOME=$folder/config XDG_CACHE_HOME=$folder/cache
  export XDG_RUNTIME_DIR=$folder/runtime GSETTINGS_BACKEND=memory
  unset IBUS_ADDRESS XMODIFIERS GTK_IM_MODULE QT_IM_MODULE SDL_IM_MODULE
  local address bus_pid
  { read -r address; read -r bus_pid; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
  ibus_pids+=("$bus_pid")
  export DBUS_SESSION_BUS_ADDRESS=$address
  # The GTK panel draws the candidate window; the engine reads its settings
  # through IBus's in-memory config service; no emoji extension.
  ibus-daemon --replace --panel=/usr/libexec/ibus-ui-gtk3 --config=/usr/libexec/ibus-memconf \
    --emoji-extension=disable \
    >"$folder/ibus-daemon.log" 2>&1 &
  ibus_pids+=("$!")
  local _
  for _ in $(seq 200); do
    [ -n "$(find "$XDG_CONFIG_HOME/ibus/bus" -type f -size +0 2>/dev/null)" ] && break
    sleep 0.1
  done
  # The panel, once it runs, switches to the first engine of its list (the
  # keyboard layout), so the pinyin engine is chosen after that, and held
  # when it is still the engine half a second later.
  for _ in $(seq 200); do
    panel_running && break
    sleep 0.1
  done
  for _ in $(seq 40); do
    timeout 5 ibus engine libpinyin >/dev/null 2>&1 || true  # may fail while the engine starts
    sleep 0.5
    [ "$(timeout 5 ibus engine 2>/dev/null)" = libpinyin ] && break
  done
  [ "$(timeout 5 ibus engine 2>/dev/null)" = libpinyin ] || {
    echo "FAIL: IBus did not start the libpinyin engine" >&2
    cat "$folder/ibus-daemon.log" >&2
    return 1
  }
}

# Whether the panel holds its name on the IBus bus.
panel_running() {
  dbus-send --address="$(timeout 5 ibus address)" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.IBus.Panel 2>/dev/null | grep -q 'boolean true'
}

# shellcheck shell=bash
# Sourced by scripts that need a desktop of a given kind on a virtual
# screen: tools/desktop.sh and the end-to-end tests of the desktops.
#
#   desktop_start KIND [WIDTHxHEIGHT]
#     none     Xvfb alone: no window manager, nothing moves or decorates
#     openbox  Xvfb with Openbox and the tint2 task bar (a real window
#              manager from Debian with a panel that shows window icons)
#     weston   weston (a Wayland compositor) nested in Xvfb, as a window at
#              the Xvfb screen's top-left (the screen is a strip wider, see
#              desk_start_weston); the program sees only WAYLAND_DISPLAY,
#              so SDL has to use its Wayland driver
#   desktop_stop
#     ends what desktop_start started; call it from the caller's EXIT trap
#
# desktop_start sets:
#   desk_kind                 the KIND
#   desk_x_display            the Xvfb display (":N"), for xdotool, xprop,
#                             xclip and screenshots; under weston, input
#                             sent there reaches weston's window
#   desk_env                  the environment the program under test runs
#                             with, as `env "${desk_env[@]}" PROGRAM`
#   desk_width desk_height    the size of the desktop the program sees
#   desk_display_pid          the process that serves the program's display
#                             (Xvfb, or weston), for tests that take it away
# The desktop's top-left lies at the top-left of the Xvfb screen for every
# kind, so a point on the program's screen is the same point on Xvfb's.
# Needs Xvfb, xdotool, xprop, ImageMagick's convert and import, and openbox
# and tint2 or weston for those kinds (tools/deps.sh installs them).

# shellcheck source=virtual_display.sh
source "$(dirname "${BASH_SOURCE[0]}")/virtual_display.sh"

desk_kind=""
desk_x_display=""
desk_env=()
desk_width=0
desk_height=0
# Under weston the Xvfb screen is wider than weston's window by this strip
# on the right, where the pointer waits while weston starts.
desk_pointer_strip=64
desk_pids=()
desk_display_pid=""
desk_runtime_dir=""

# desk_fail MESSAGE: says what went wrong with the desktop and exits 1.
desk_fail() {
  echo "desktop ($desk_kind): $*" >&2
  exit 1
}

desktop_stop() {
  local i
  for ((i = ${#desk_pids[@]} - 1; i >= 0; i--)); do
    kill "${desk_pids[i]}" 2>/dev/null || true
    wait "${desk_pids[i]}" 2>/dev/null || true
  done
  desk_pids=()
  if [ -n "$desk_runtime_dir" ]; then
    rm -rf "$desk_runtime_dir"
    desk_runtime_dir=""
  fi
}

# desk_poll SECONDS COMMAND...: polls COMMAND until it succeeds (status 0)
# or SECONDS have passed (status 1).
desk_poll() {
  local deadline=$((SECONDS + $1))
  shift
  while ((SECONDS < deadline)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# desk_wait SECONDS WHAT COMMAND...: polls COMMAND until it succeeds, else
# fails the desktop.
desk_wait() {
  local seconds=$1 what=$2
  shift 2
  desk_poll "$seconds" "$@" || desk_fail "$what did not happen within ${seconds}s"
}

# The Xvfb screen's size: the desktop's, and under weston the pointer's
# strip besides.
desk_xvfb_size() {
  local width=$desk_width
  [ "$desk_kind" = weston ] && width=$((width + desk_pointer_strip))
  echo "${width}x$desk_height"
}

# Xvfb on the first free display of DESKTOP_DISPLAYS (numbers separated by
# spaces, for sharing a machine by agreed numbers), else on any free one.
# -noreset: what a client set on the screen (X resources) outlives it.
desk_start_xvfb() {
  local work
  work=$(mktemp -d)
  virtual_display_start "$work" "$(desk_xvfb_size)" "${DESKTOP_DISPLAYS:-}"
  rm -rf "$work"
  desk_pids+=("$xvfb_pid")
  desk_x_display=$xvfb_display
  desk_wait 10 "Xvfb starting on $desk_x_display" env DISPLAY="$desk_x_display" xprop -root
}

desk_has_wm() {
  DISPLAY=$desk_x_display xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'
}

desk_has_panel() {
  DISPLAY=$desk_x_display xdotool search --class tint2
}

desk_start_openbox() {
  DISPLAY=$desk_x_display openbox --sm-disable >/dev/null 2>&1 &
  desk_pids+=($!)
  desk_wait 10 "Openbox taking the screen" desk_has_wm
  # The panel keeps a strip along the bottom (the work area ends above it)
  # and shows each window's icon and title.
  DISPLAY=$desk_x_display tint2 >/dev/null 2>&1 &
  desk_pids+=($!)
  desk_wait 10 "the tint2 panel showing" desk_has_panel
}

# The colour weston's background is painted in, for telling when its
# desktop is up (and for tests that look for the program's pixels).
desk_weston_background=204060

# A pixel near the top-right corner: weston draws its pointer into its
# window, at the top-left corner or in the middle (which of them depends on
# when the pointer first enters the desktop's surface).
desk_weston_corner() {
  DISPLAY=$desk_x_display import -window root -crop "1x1+$((desk_width - 5))+4" -depth 8 txt:- | tail -n 1
}

desk_weston_drawn() {
  local colour
  colour=$(desk_weston_corner | grep -o '#[0-9A-Fa-f]\{6\}')
  [ "${colour#\#}" = "$desk_weston_background" ]
}

desk_start_weston() {
  desk_runtime_dir=$(mktemp -d)
  chmod 700 "$desk_runtime_dir"
  cat >"$desk_runtime_dir/weston.ini" <<INI
[core]
idle-time=0
[shell]
background-color=0xff$desk_weston_background
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
INI
  local socket=wayland-cipherlet
  # weston takes no pointer input (its pointer stays drawn at the top-left
  # and moves do not reach it) when its window is mapped under the X
  # pointer, about one start in ten; it does when the pointer enters the
  # window from outside. So the pointer waits in the strip to the right
  # while weston starts and comes in once its desktop is drawn.
  DISPLAY=$desk_x_display xdotool mousemove --sync $((desk_width + desk_pointer_strip / 2)) $((desk_height / 2))
  # Pixman: software drawing is all Xvfb offers anyway.
  DISPLAY=$desk_x_display XDG_RUNTIME_DIR=$desk_runtime_dir \
    weston --backend=x11-backend.so --use-pixman --width="$desk_width" --height="$desk_height" \
    --socket="$socket" --config="$desk_runtime_dir/weston.ini" \
    >"$desk_runtime_dir/weston.log" 2>&1 &
  desk_pids+=($!)
  desk_display_pid=$!
  if ! desk_poll 15 desk_weston_drawn; then
    {
      echo "desktop (weston): its log:"
      sed 's/^/  /' "$desk_runtime_dir/weston.log"
      echo "  the pixel looked at: $(desk_weston_corner)"
      echo "  processes:"
      ps -o pid,stat,etime,wchan:20,args --ppid "$desk_display_pid" -p "$desk_display_pid" | sed 's/^/  /'
    } >&2
    desk_fail "weston drawing its desktop did not happen within 15s"
  fi
  DISPLAY=$desk_x_display xdotool mousemove --sync $((desk_width / 2)) $((desk_height / 2))
  desk_env=(-u DISPLAY "XDG_RUNTIME_DIR=$desk_runtime_dir" "WAYLAND_DISPLAY=$socket")
}

desktop_start() {
  desk_kind=$1
  local size=${2:-1024x768}
  desk_width=${size%x*}
  desk_height=${size#*x}
  desktop_stop
  desk_start_xvfb
  desk_display_pid=${desk_pids[0]}
  desk_env=(-u WAYLAND_DISPLAY "DISPLAY=$desk_x_display")
  case $desk_kind in
    none) ;;
    openbox) desk_start_openbox ;;
    weston) desk_start_weston ;;
    *) desk_fail "no desktop kind '$desk_kind' (none, openbox or weston)" ;;
  esac
}

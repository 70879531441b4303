# shellcheck shell=bash
# Sourced by the end-to-end tests that bring a desktop of their own
# (tools/desktop_session.sh): the helpers of e2e_session.sh and of the
# desktop session; the program and the desktop end when the script exits.
# The shellcheck paths start from the sourcing script, in tests/e2e/ROOM/.
# shellcheck source=SCRIPTDIR/../e2e_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_session.sh"
# shellcheck source=SCRIPTDIR/../../../tools/desktop_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/desktop_session.sh"
trap 'stop_program; desktop_stop' EXIT

# start_test_desktop KIND WxH: starts the desktop and points DISPLAY at its
# Xvfb, for xdotool, xprop and the screenshots.
start_test_desktop() {
  desktop_start "$1" "$2"
  export DISPLAY=$desk_x_display
}

# Sourced by the scripts that run programs on a virtual X display.
# start_virtual_display DIR: Xvfb on a free display number (-displayfd,
# which writes it to DIR/display), 1280x1024, 24-bit, no TCP, and -noreset
# (else the server resets when its last client leaves, and a program that
# connects in that moment finds no display). Exports DISPLAY and sets
# xvfb_pid, which the caller's clean-up ends.
start_virtual_display() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$1/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$1/display" ] && break; sleep 0.1; done
  [ -s "$1/display" ] || { echo "$0: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n 1 "$1/display")"
}

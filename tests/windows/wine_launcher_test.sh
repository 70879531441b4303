#!/usr/bin/env bash
# wine_launcher_test.sh WINE LAUNCHER CIPHERLET.EXE CIPHERLET.COM
# The programs as Windows' starters start them (wine_launcher.cpp): with
# the show commands of a shortcut set to run normal, maximised and
# minimised; the window program failing to open its window (an SDL video
# driver that does not exist) in a message box, the console program on its
# standard error; and an unpaired surrogate in the wide command line.
set -euo pipefail
wine=$1
launcher=$2
exe=$3
com=$4
[ -n "${DISPLAY:-}" ] || { echo "no display: run through tools/wine_env.sh and tools/wine_e2e.sh"; exit 77; }

status=0
for show in 1 3 7; do
  echo "== show command $show"
  "$wine" "$launcher" show "$show" "$exe" || status=1
done

echo "== cipherlet.exe cannot open its window"
SDL_VIDEODRIVER=nosuchdriver "$wine" "$launcher" failure-box "$exe" || status=1

echo "== cipherlet.com cannot open its window"
com_status=0
err=$(SDL_VIDEODRIVER=nosuchdriver timeout 60 "$wine" "$com" 2>&1 >/dev/null) || com_status=$?
if [ "$com_status" = 1 ] && [[ $err == "cipherlet: cannot open a window: "* ]]; then
  echo "ok   on standard error, status 1: $err"
else
  echo "FAIL status $com_status, standard error '$err'"
  status=1
fi

for program in "$exe" "$com"; do
  echo "== $(basename "$program"): an unpaired surrogate in an argument"
  "$wine" "$launcher" lone-surrogate "$program" || status=1
done
exit "$status"

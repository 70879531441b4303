# tools/wine_env.sh: sourced by the Windows scripts. Exports a private Wine
# prefix in the cache (made once with wineboot, kept between runs: making
# one takes a while), quiet Wine output, no prompts to install Mono or
# Gecko, which nothing here needs, and no menu entries on the host for
# shortcuts an installer makes in the prefix (winemenubuilder):
#   WINEPREFIX  ${XDG_CACHE_HOME:-$HOME/.cache}/cipherlet/wine-prefix
#   WINEDEBUG=-all, WINEDLLOVERRIDES=mscoree,mshtml=;winemenubuilder.exe=d
# A prefix left half made by an interrupted run is made again.
export WINEPREFIX=${CIPHERLET_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/cipherlet/wine-prefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}
export WINEARCH=win64
if [ ! -f "$WINEPREFIX/.cipherlet-ready" ]; then
  rm -rf "$WINEPREFIX"
  mkdir -p "$(dirname "$WINEPREFIX")"
  echo "Making the Wine prefix $WINEPREFIX" >&2
  # wineboot needs no display for this; DISPLAY unset keeps it from
  # opening windows on the user's screen.
  DISPLAY= wineboot --init >/dev/null 2>&1
  wineserver --wait
  touch "$WINEPREFIX/.cipherlet-ready"
fi

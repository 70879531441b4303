# tools/wine_env.sh: sourced by the Windows scripts. Exports a private Wine
# prefix in the cache (made once with wineboot, kept between runs: making
# one takes a while), quiet Wine output, no prompts to install Mono or
# Gecko, which nothing here needs, and no menu entries on the host for
# shortcuts an installer makes in the prefix (winemenubuilder):
#   WINEPREFIX  ${XDG_CACHE_HOME:-$HOME/.cache}/cipherlet/wine-prefix
#   WINEDEBUG=-all, WINEDLLOVERRIDES=mscoree,mshtml=;winemenubuilder.exe=d
# A prefix left half made by an interrupted run is made again. Defines
# keep_wine_server and end_kept_wine_server (below): a script that runs
# Wine programs one after another keeps one server for all of them.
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
# No debugger for a program that crashes: Wine's default one (winedbg
# --auto) puts up a "Program Error" box on a display and waits there for a
# click, so a crashing test hangs until ctest's timeout; and with the box
# turned off it ends the program with status 0, so a crash would pass. With
# no debugger to start, the program ends at once with the exception's
# status (5 for an access violation), after Wine's line naming the fault
# and its address. Prefixes made before this are set once too.
if [ ! -f "$WINEPREFIX/.cipherlet-no-debugger" ]; then
  DISPLAY= wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
    /v Debugger /t REG_SZ /d '' /f >/dev/null 2>&1
  [ "${CIPHERLET_KEPT_WINE_SERVER:-}" = "$WINEPREFIX" ] || wineserver --wait
  touch "$WINEPREFIX/.cipherlet-no-debugger"
fi

# One Wine server for a whole run. Debian's wineserver starts with -p0: it
# ends the moment its last program does, and a program that starts in that
# moment finds a server going away ("wine client error:0: recvmsg:
# Connection reset by peer", or "a wine server seems to be running, but I
# cannot connect to it") and fails before it runs. Programs started one
# after another, as tests are, keep hitting that moment. keep_wine_server
# starts a server that stays (-p) until end_kept_wine_server ends it (-k,
# which saves the registry, then --wait until it is gone); a script calls
# the second in its EXIT trap. A server kept by an outer script (named in
# CIPHERLET_KEPT_WINE_SERVER) is used as it is and left to that script.
keep_wine_server() {
  [ "${CIPHERLET_KEPT_WINE_SERVER:-}" = "$WINEPREFIX" ] && return 0
  # A server of earlier programs in this prefix goes first: only a server
  # started here stays.
  wineserver --wait
  if ! wineserver -p </dev/null >/dev/null 2>&1; then
    echo "could not start a Wine server for $WINEPREFIX" >&2
    return 1
  fi
  export CIPHERLET_KEPT_WINE_SERVER=$WINEPREFIX
  kept_wine_server_here=$WINEPREFIX
  # Wine's own helper processes (services and the like) start with the
  # first program and stay with the server: started here, without the
  # caller's output, they hold no test's output open, for which ctest
  # would wait.
  wine cmd.exe /c exit </dev/null >/dev/null 2>&1
}
end_kept_wine_server() {
  [ -n "${kept_wine_server_here:-}" ] || return 0
  WINEPREFIX=$kept_wine_server_here wineserver -k 2>/dev/null || true
  WINEPREFIX=$kept_wine_server_here wineserver --wait
  unset CIPHERLET_KEPT_WINE_SERVER kept_wine_server_here
}

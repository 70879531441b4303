#!/usr/bin/env bash
# tools/deps.sh [SET...]
# Installs the Debian packages of the named sets, skipping what is already
# there. Without a SET: run, display and test, what building, running and
# testing on Linux needs (the Windows, release and Orca sets only when
# named, as tools/test.sh and the scripts that need them name them):
#   run      building the program and running it: compiler, CMake, the
#            libraries it links and the fonts its window shows
#   display  a virtual X display and a screenshot, for tools/run.sh without
#            a display
#   test     the rest that the tests, end-to-end tests and benchmarks need
#   windows  the Windows build (tools/windows.sh): the mingw-w64 cross
#            compilers, CMake, Ninja and the host compiler (for the build's
#            own tools), nasm for libjpeg-turbo's SIMD code, Wine and its
#            fonts (Tahoma and the other faces a Windows system has) to run
#            and test the result, wixl and msitools for the installer,
#            icoutils for the program's .ico, dpkg-dev for apt-get source
#            (the libraries are built from Debian's sources) and the Linux
#            packages whose versions tools/windows_libs.sh builds (SDL2,
#            FreeType, libjpeg-turbo, GoogleTest's sources), and locales
#            (a Chinese locale for the tests' Wine)
#   web      the web build (tools/web.sh): Debian's emscripten (with its
#            clang, lld and binaryen), dpkg-dev for apt-get source (the
#            libraries are built from Debian's sources), fonttools to cut
#            the captions' font subset, zip for the published archive, and
#            for its tests headless Chromium driven through the DevTools
#            protocol (python3-websocket); CMake, Ninja and the host compiler
#            (for the build's own tools) and the Linux packages whose
#            versions tools/web_libs.sh builds (SDL2, FreeType, libjpeg-turbo)
#   release  what tools/fresh_system_check.sh needs (not part of the tests)
#   orca     the screen reader Orca with speech (speech-dispatcher and
#            espeak-ng), for tools/orca_check.sh (not part of the tests)
# Run by the run, test and benchmark scripts.
set -euo pipefail

run_packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libwayland-dev libfreetype-dev libfontconfig-dev libjpeg62-turbo-dev libpng-dev
  libdbus-1-dev libatk1.0-dev libatk-bridge2.0-dev libglib2.0-dev
  fonts-arphic-uming fonts-dejavu-core
  file  # CPack's Debian generator runs it on the staged files
)
display_packages=(xvfb xdotool imagemagick)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev libssl-dev libgtk-3-dev
  libfltk1.3-dev qtbase5-dev  # the start-up benchmark's FLTK and Qt peers
  clang libclang-rt-14-dev valgrind
  xclip x11-utils xfonts-base appstream desktop-file-utils groff-base time strace
  weston openbox tint2
  lintian devscripts  # the package test: lintian and hardening-check
  dbus-daemon dbus-bin ibus ibus-libpinyin at-spi2-core python3-pyatspi python3-dbus python3-xlib
)
windows_packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix nasm
  wine wine64 fonts-wine wixl msitools dpkg-dev icoutils
  build-essential cmake ninja-build
  libsdl2-dev libfreetype-dev libjpeg62-turbo-dev libgtest-dev libgmock-dev locales
)
web_packages=(
  emscripten dpkg-dev fonttools zip chromium python3-websocket
  build-essential cmake ninja-build libsdl2-dev libfreetype-dev libjpeg62-turbo-dev
)
release_packages=(debootstrap git)
orca_packages=(orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng)

sets=("$@")
((${#sets[@]})) || sets=(run display test)
packages=()
for set in "${sets[@]}"; do
  case $set in
    run) packages+=("${run_packages[@]}") ;;
    display) packages+=("${display_packages[@]}") ;;
    test) packages+=("${test_packages[@]}") ;;
    windows) packages+=("${windows_packages[@]}") ;;
    web) packages+=("${web_packages[@]}") ;;
    release) packages+=("${release_packages[@]}") ;;
    orca) packages+=("${orca_packages[@]}") ;;
    *) echo "usage: $0 [run|display|test|windows|web|release|orca]..." >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  # Waits for another apt (an automatic upgrade, a parallel build) to finish.
  lock_wait=(-o DPkg::Lock::Timeout=600)
  $sudo apt-get "${lock_wait[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get "${lock_wait[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi

#!/usr/bin/env bash
# tools/web_libs.sh
# Builds SDL2, FreeType and libjpeg-turbo for web browsers (static
# WebAssembly archives, with Debian's emscripten) from Debian's source
# packages of the versions this machine's Linux build uses, once, into a
# cache folder of its own outside the source tree:
#   ${XDG_CACHE_HOME:-$HOME/.cache}/cipherlet/web-libs/<key>
# where <key> names the three versions and emscripten's. Prints that folder
# (a CMake prefix: include/, lib/, lib/cmake/) on its last line. Called by
# tools/web.sh; the packages come from tools/deps.sh web.
#
# Debian's emscripten keeps a frozen cache, so its own ports of these
# libraries (-sUSE_SDL=2 and friends) cannot be built; and they would be
# fetched from the internet. SDL's configure step runs some three hundred
# checks through emcc and takes minutes; the builds take seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/debian_sources.sh

command -v emcc >/dev/null || { echo "$0: emcc is missing (tools/deps.sh web)" >&2; exit 1; }
export NODE_PATH=/usr/share/nodejs

sdl_version=$(debian_source_version libsdl2-dev)
freetype_version=$(debian_source_version libfreetype-dev)
jpeg_version=$(debian_source_version libjpeg62-turbo-dev)
compiler_version=$(emcc -dumpversion)

cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/cipherlet
key="sdl2-${sdl_version}_freetype-${freetype_version}_jpeg-${jpeg_version}_emcc-${compiler_version}"
key=${key//[^A-Za-z0-9._+-]/_}
prefix=$cache_root/web-libs/$key
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# Each library is marked done in the prefix when installed, so a run that
# was cut short goes on with the next one.
work=$cache_root/web-libs/work-$key
rm -rf "$work"
mkdir -p "$work" "$prefix"
log=$work/build.log
echo "Building the web libraries into $prefix (log: $log)" >&2

debian_sources_init "$cache_root/web-libs/apt" "$log"

toolchain=$PWD/cmake/emscripten.cmake
cmake_build() {
  local name=$1 source=$2
  shift 2
  [ -f "$prefix/.done-$name" ] && return 0
  cmake -S "$source" -B "$work/build-$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >>"$log" 2>&1 \
    && cmake --build "$work/build-$name" -j "${JOBS:-4}" >>"$log" 2>&1 \
    && cmake --install "$work/build-$name" >>"$log" 2>&1 \
    || { echo "$0: building $name failed (see $log)" >&2; exit 1; }
  touch "$prefix/.done-$name"
}

built_sdl=$(debian_source_fetch_once sdl2 libsdl2 "$sdl_version" "$work" "$prefix")
built_freetype=$(debian_source_fetch_once freetype freetype "$freetype_version" "$work" "$prefix")
built_jpeg=$(debian_source_fetch_once jpeg libjpeg-turbo "$jpeg_version" "$work" "$prefix")

# SDL: video and events on the page's canvas, timers; no threads (a page
# with threads needs cross-origin isolation headers, which a plain static
# web server does not send), no renderer or WebGL (the window surface is a
# canvas 2D image), no audio or input devices beyond mouse and keyboard.
cmake_build sdl2 "$work/libsdl2" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
  -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF \
  -DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF \
  -DSDL_POWER=OFF -DSDL_RENDER=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_VULKAN=OFF \
  -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_FILESYSTEM=OFF
# FreeType: TrueType and OpenType outlines with their bitmap strikes; none
# of the optional compression or shaping libraries.
cmake_build freetype "$work/freetype" \
  -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# libjpeg-turbo: the decoder library, in plain C (WebAssembly has no SIMD
# code of its).
cmake_build jpeg "$work/libjpeg-turbo" \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF

printf 'libsdl2 %s\nfreetype %s\nlibjpeg-turbo %s\nemcc %s\n' \
  "$built_sdl" "$built_freetype" "$built_jpeg" "$compiler_version" >"$prefix/versions.txt"
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"

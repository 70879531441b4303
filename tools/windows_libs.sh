#!/usr/bin/env bash
# tools/windows_libs.sh
# Builds SDL2, FreeType and libjpeg-turbo for 64-bit Windows (static, with
# the mingw-w64 cross compiler) from Debian's source packages of the
# versions this machine's Linux build uses, and GoogleTest for the
# cross-built tests from the sources libgtest-dev installs in
# /usr/src/googletest, once, into a cache folder of its own outside the
# source tree:
#   ${XDG_CACHE_HOME:-$HOME/.cache}/cipherlet/windows-libs/<key>
# where <key> names the four versions and the compiler's. Prints that
# folder (a CMake prefix: include/, lib/, lib/cmake/) on its last line.
# Called by tools/windows.sh; the packages come from tools/deps.sh windows.
#
# The sources come through apt-get source (tools/debian_sources.sh); where
# the version in use is not reachable as source, the main suite's version
# is built, and the cache records which one.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/debian_sources.sh

host=x86_64-w64-mingw32
cc=$host-gcc-posix
cxx=$host-g++-posix
command -v "$cxx" >/dev/null || { echo "$0: $cxx is missing (tools/deps.sh windows)" >&2; exit 1; }

sdl_version=$(debian_source_version libsdl2-dev)
freetype_version=$(debian_source_version libfreetype-dev)
jpeg_version=$(debian_source_version libjpeg62-turbo-dev)
gtest_version=$(debian_source_version libgtest-dev)
compiler_version=$("$cxx" -dumpversion)

cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/cipherlet
key="sdl2-${sdl_version}_freetype-${freetype_version}_jpeg-${jpeg_version}_gtest-${gtest_version}_gcc-${compiler_version}"
key=${key//[^A-Za-z0-9._+-]/_}
prefix=$cache_root/windows-libs/$key
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# Each library is marked done in the prefix when installed, so a run that
# was cut short goes on with the next one.
work=$cache_root/windows-libs/work-$key
rm -rf "$work"
mkdir -p "$work" "$prefix"
log=$work/build.log
echo "Building the Windows libraries into $prefix (log: $log)" >&2

debian_sources_init "$cache_root/apt" "$log"
toolchain=$PWD/cmake/mingw-w64-x86_64.cmake
cmake_build() {
  local name=$1 source=$2
  shift 2
  [ -f "$prefix/.done-$name" ] && return 0
  cmake -S "$source" -B "$work/build-$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_C_FLAGS="-ffunction-sections -fdata-sections" "$@" >>"$log" 2>&1 \
    && cmake --build "$work/build-$name" -j "${JOBS:-4}" >>"$log" 2>&1 \
    && cmake --install "$work/build-$name" >>"$log" 2>&1 \
    || { echo "$0: building $name failed (see $log)" >&2; exit 1; }
  touch "$prefix/.done-$name"
}

built_sdl=$(debian_source_fetch_once sdl2 libsdl2 "$sdl_version" "$work" "$prefix")
built_freetype=$(debian_source_fetch_once freetype freetype "$freetype_version" "$work" "$prefix")
built_jpeg=$(debian_source_fetch_once jpeg libjpeg-turbo "$jpeg_version" "$work" "$prefix")

# SDL: video, events, timers and threads for the windows, the clipboard and
# message boxes; the window surface goes through GDI, so no renderer, no
# OpenGL or Direct3D, no audio or input devices beyond mouse and keyboard.
cmake_build sdl2 "$work/libsdl2" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
  -DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF \
  -DSDL_POWER=OFF -DSDL_RENDER=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_VULKAN=OFF \
  -DSDL_DIRECTX=OFF -DSDL_RENDER_D3D=OFF -DSDL_WASAPI=OFF -DSDL_XINPUT=OFF -DSDL_LOCALE=OFF \
  -DSDL_MISC=OFF
# FreeType: TrueType and OpenType outlines with their bitmap strikes; none
# of the optional compression or shaping libraries.
cmake_build freetype "$work/freetype" \
  -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# libjpeg-turbo: the decoder library, with its SIMD code (nasm).
cmake_build jpeg "$work/libjpeg-turbo" \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DREQUIRE_SIMD=ON

# GoogleTest and GoogleMock, with their gtest_main and gmock_main.
cmake_build googletest /usr/src/googletest -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=OFF

printf 'libsdl2 %s\nfreetype %s\nlibjpeg-turbo %s\ngoogletest %s\n%s %s\n' \
  "$built_sdl" "$built_freetype" "$built_jpeg" "$gtest_version" "$cxx" "$compiler_version" >"$prefix/versions.txt"
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"

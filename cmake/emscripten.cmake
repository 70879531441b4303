# Building for web browsers with Debian's emscripten (WebAssembly):
#   cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake \
#         -DCIPHERLET_WEB_LIBS=<prefix of the web SDL2, FreeType, libjpeg-turbo>
# tools/web.sh builds those libraries (tools/web_libs.sh) and configures
# this way. Test programs built here run under node.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# The libraries' prefix travels into CMake's own test projects too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CIPHERLET_WEB_LIBS)
if(CIPHERLET_WEB_LIBS)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${CIPHERLET_WEB_LIBS})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)

# Programs CMake runs (try_run, tests) go through node. Node 20's own
# fetch would take over emscripten's loading of the .wasm file and fail
# without a word, so it is turned off.
find_program(CIPHERLET_NODE NAMES node nodejs)
if(CIPHERLET_NODE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CIPHERLET_NODE};--no-experimental-fetch)
endif()

# emcc's JavaScript optimizer (-O1 and above) loads acorn, which Debian
# keeps in /usr/share/nodejs, a folder Node 20 no longer searches itself.
set(CIPHERLET_EMCC_ENV env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER ${CIPHERLET_EMCC_ENV})
set(CMAKE_CXX_LINKER_LAUNCHER ${CIPHERLET_EMCC_ENV})

# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the POSIX
# thread model, for std::thread and friends):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DCIPHERLET_WINDOWS_LIBS=<prefix of the Windows SDL2, FreeType, libjpeg-turbo>
# tools/windows.sh builds those libraries (tools/windows_libs.sh) and
# configures this way. Programs built for the tests run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CIPHERLET_MINGW_HOST x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${CIPHERLET_MINGW_HOST}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CIPHERLET_MINGW_HOST}-g++-posix)
set(CMAKE_RC_COMPILER ${CIPHERLET_MINGW_HOST}-windres)

# The libraries' prefix travels into CMake's own test projects too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CIPHERLET_WINDOWS_LIBS)
set(CMAKE_FIND_ROOT_PATH /usr/${CIPHERLET_MINGW_HOST})
if(CIPHERLET_WINDOWS_LIBS)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${CIPHERLET_WINDOWS_LIBS})
endif()
# Headers, libraries and CMake packages only from the Windows side;
# programs (code generators, Wine) from the host.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Static archives first: the program carries its libraries.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a .dll.a .lib)

# Test programs run under Wine (tools/wine_env.sh prepares its prefix).
find_program(CIPHERLET_WINE NAMES wine)
if(CIPHERLET_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CIPHERLET_WINE})
endif()

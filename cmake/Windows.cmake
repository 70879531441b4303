# The Windows build (cmake/mingw-w64-x86_64.cmake): every program carries
# its C++ runtime, libgcc and winpthread, so it runs from any folder with
# only the system's DLLs; release builds are stripped and drop unused code.
add_link_options(-static)
# Release at -O2, as the Linux builds are tested: GCC 12 reports false
# -Wrestrict overlaps in std::string at -O3, which -Werror would stop on.
foreach(language C CXX)
  string(REPLACE "-O3" "-O2" CMAKE_${language}_FLAGS_RELEASE "${CMAKE_${language}_FLAGS_RELEASE}")
endforeach()
add_compile_options(-ffunction-sections -fdata-sections)
add_link_options($<$<NOT:$<CONFIG:Debug>>:-Wl,--gc-sections> $<$<NOT:$<CONFIG:Debug>>:-s>)
# Sections start on a page in the file as in memory, so that a loader can
# map them from the file: Wine copies a section whose file offset is not
# page-aligned into private memory (0.9 MiB for the read-only data, and
# whether it happened depended on the size of the code before it).
add_link_options(-Wl,--file-alignment=0x1000)
# Unicode forms of the Windows API by default, and no min/max macros.
add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN)
# The libraries built static for Windows: SDL's package has a static
# target only (SDL2::SDL2 is an alias of it from CMake 3.18 on).
find_package(SDL2 REQUIRED CONFIG)
if(NOT TARGET SDL2::SDL2 AND TARGET SDL2::SDL2-static)
  add_library(SDL2::SDL2 INTERFACE IMPORTED GLOBAL)
  target_link_libraries(SDL2::SDL2 INTERFACE SDL2::SDL2-static)
endif()
# Programs keep their own main(); SDL's WinMain wrapper is not built.
target_compile_definitions(SDL2::SDL2-static INTERFACE SDL_MAIN_HANDLED)

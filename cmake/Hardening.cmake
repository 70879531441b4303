# The hardening Debian builds its packages with (dpkg-buildflags with
# hardening=+all): fortified libc calls, stack protector, format checks,
# full RELRO with immediate binding, position-independent executables, and
# stack clash protection where the compiler has it. (Control-flow protection
# would be lost at link time: Debian 12's C start-up files lack its marks.)
# Only for ELF builds on Linux: a MinGW toolchain knows none of the -z
# linker options. _FORTIFY_SOURCE needs optimisation and gets in the
# sanitizers' way, so it is left to optimised builds without them.
option(CIPHERLET_HARDENING "Build with the distribution's hardening flags (Linux)" ON)

if(CIPHERLET_HARDENING AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES C CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
  include(CheckCXXCompilerFlag)
  check_cxx_compiler_flag(-fstack-clash-protection CIPHERLET_HAS_STACK_CLASH_PROTECTION)
  if(CIPHERLET_HAS_STACK_CLASH_PROTECTION)
    add_compile_options(-fstack-clash-protection)
  endif()
  if(NOT CIPHERLET_SANITIZE)
    add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
  endif()
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()

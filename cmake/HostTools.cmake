# cipherlet_host_tool(<name> <variable>): sets <variable> to the command
# that runs build-time program <name> (tools/host/CMakeLists.txt) on the
# building machine, and <variable>_DEPENDS to what a custom command using
# it depends on. A native build makes the program itself (the caller's
# add_executable); a cross build makes it once in host-tools/ with the
# host's compiler.
include_guard(GLOBAL)

if(CMAKE_CROSSCOMPILING)
  include(ExternalProject)
  set(CIPHERLET_HOST_TOOLS_DIR ${PROJECT_BINARY_DIR}/host-tools)
  ExternalProject_Add(cipherlet_host_tools
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools/host
    BINARY_DIR ${CIPHERLET_HOST_TOOLS_DIR}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${CIPHERLET_HOST_TOOLS_DIR}/ansi_table_generator)
endif()

function(cipherlet_host_tool name variable)
  if(CMAKE_CROSSCOMPILING)
    set(${variable} ${CIPHERLET_HOST_TOOLS_DIR}/${name} PARENT_SCOPE)
    set(${variable}_DEPENDS cipherlet_host_tools ${CIPHERLET_HOST_TOOLS_DIR}/${name} PARENT_SCOPE)
  else()
    set(${variable} ${name} PARENT_SCOPE)
    set(${variable}_DEPENDS ${name} PARENT_SCOPE)
  endif()
endfunction()

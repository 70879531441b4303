# Checks that the sources keep to the layers (cmake -P, run by CTest):
#  - a file of a platform layer includes headers of that layer and of the
#    layers it uses (directly or through others), nothing above;
#  - cipher/ includes nothing of the framework; forms/ nothing of the
#    backends; app/ of the SDL backend only its way in, create_sdl_backend.h;
#  - SDL's and Xlib's headers appear only in the SDL backend and in the few
#    test programs that deliberately take SDL themselves;
#  - no two files include each other in a loop, counting a header and its
#    source file as one (so a .cpp that includes what includes its header
#    back is a loop too);
#  - docs/architecture.md names every layer and every room (a folder
#    inside a layer), and README.md's table has a row for every layer.
#
# Input: -DSOURCE_DIR=<repository> -DLAYER_TABLE=<file> where the table
# file sets CIPHERLET_LAYERS, CIPHERLET_LAYER_USES_<layer> and
# CIPHERLET_OTHER_PLATFORM_LAYERS (layers this build leaves out: another
# platform's build checks their files).
cmake_minimum_required(VERSION 3.25)
include(${LAYER_TABLE})

set(problems "")
macro(problem text)
  string(APPEND problems "  ${text}\n")
endmacro()

# What each layer may include: itself and everything it uses, transitively.
foreach(layer IN LISTS CIPHERLET_LAYERS)
  set(reach_${layer} ${layer})
  foreach(used IN LISTS CIPHERLET_LAYER_USES_${layer})
    list(APPEND reach_${layer} ${reach_${used}})
  endforeach()
  list(REMOVE_DUPLICATES reach_${layer})
endforeach()

# Programs outside the backend that take SDL or Xlib on their own, on
# purpose: the X clients that play the window manager and other programs, the
# backend's own tests, the check of the committed icon files, the bare
# SDL window the start-up measurement compares against and the probe that
# shows SDL cannot be reached (it must fail to build).
set(sdl_allowed
  tests/e2e/sdl_backend_test.cpp
  tests/e2e/x11_close_request.cpp
  tests/e2e/x11_clipboard_test.cpp
  tests/e2e/x11_stalled_owner.cpp
  tests/e2e/x11_incr_owner.cpp
  tests/e2e/x11_stalled_requestor.cpp
  tests/e2e/x11_selection_reply.h
  tests/e2e/x11_owning_peer.h
  tests/e2e/message_box/main.cpp
  tests/e2e/message_box/message_box_test.cpp
  tests/artwork/committed_icons_test.cpp
  bench/startup/bare_window.cpp
  tests/layers/sdl_probe.cpp)

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/platform/*.cpp
  ${SOURCE_DIR}/cipher/*.h ${SOURCE_DIR}/cipher/*.cpp
  ${SOURCE_DIR}/forms/*.h ${SOURCE_DIR}/forms/*.cpp ${SOURCE_DIR}/forms/*.h.in
  ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.cpp
  ${SOURCE_DIR}/tests/*.h ${SOURCE_DIR}/tests/*.cpp
  ${SOURCE_DIR}/bench/*.h ${SOURCE_DIR}/bench/*.cpp)

set(modules "")
foreach(file IN LISTS files)
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  string(REGEX REPLACE "\\.(h|cpp|h\\.in)$" "" module ${file})
  string(MAKE_C_IDENTIFIER ${module} id)
  list(APPEND modules ${module})
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" header "${line}")
    if(header MATCHES "^(SDL|X11/)" AND NOT file MATCHES "^platform/backend_sdl/" AND NOT file IN_LIST sdl_allowed)
      problem("${file} includes <${header}>: SDL and Xlib belong to platform/backend_sdl")
    endif()
    if(NOT header MATCHES "^platform/([a-z0-9_]+)/")
      continue()
    endif()
    set(target_layer ${CMAKE_MATCH_1})
    string(REGEX REPLACE "\\.(h|cpp)$" "" target_module ${header})
    if(NOT target_module STREQUAL module)
      list(APPEND edges_${id} ${target_module})
    endif()
    if(file MATCHES "^platform/([a-z0-9_]+)/")
      set(layer ${CMAKE_MATCH_1})
      if(layer IN_LIST CIPHERLET_OTHER_PLATFORM_LAYERS)
        continue()
      elseif(NOT layer IN_LIST CIPHERLET_LAYERS)
        problem("${file}: platform/${layer} is not a layer")
      elseif(NOT target_layer IN_LIST reach_${layer})
        problem("${file} (layer ${layer}) includes ${header}, which ${layer} does not use")
      endif()
    elseif(file MATCHES "^cipher/")
      problem("${file} includes ${header}: the cipher knows nothing of the framework")
    elseif(file MATCHES "^forms/" AND NOT target_layer IN_LIST reach_vcl)
      problem("${file} includes ${header}: forms know nothing of which backend shows them")
    elseif(file MATCHES "^app/" AND target_layer MATCHES "^backend_sdl$"
           AND NOT header STREQUAL "platform/backend_sdl/create_sdl_backend.h")
      problem("${file} includes ${header}: the program gets the SDL backend through create_sdl_backend.h")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES modules)

# Loops: a depth-first walk that reports the path back to a file on it.
function(visit module)
  string(MAKE_C_IDENTIFIER ${module} id)
  set_property(GLOBAL PROPERTY state_${id} active)
  set_property(GLOBAL APPEND PROPERTY path ${module})
  foreach(next IN LISTS edges_${id})
    string(MAKE_C_IDENTIFIER ${next} next_id)
    get_property(state GLOBAL PROPERTY state_${next_id})
    if(state STREQUAL "active")
      get_property(path GLOBAL PROPERTY path)
      list(FIND path ${next} at)
      list(SUBLIST path ${at} -1 loop)
      list(APPEND loop ${next})
      list(JOIN loop " -> " text)
      set_property(GLOBAL APPEND_STRING PROPERTY loops "  include loop: ${text}\n")
    elseif(NOT state)
      visit(${next})
    endif()
  endforeach()
  get_property(path GLOBAL PROPERTY path)
  list(POP_BACK path)
  set_property(GLOBAL PROPERTY path "${path}")
  set_property(GLOBAL PROPERTY state_${id} done)
endfunction()
foreach(module IN LISTS modules)
  string(MAKE_C_IDENTIFIER ${module} id)
  get_property(state GLOBAL PROPERTY state_${id})
  if(NOT state)
    visit(${module})
  endif()
endforeach()
get_property(loops GLOBAL PROPERTY loops)
string(APPEND problems "${loops}")

# The notes name what is there: every layer on docs/architecture.md and in
# the README's table, every room (a folder inside a layer) on
# docs/architecture.md.
file(READ ${SOURCE_DIR}/docs/architecture.md architecture)
file(READ ${SOURCE_DIR}/README.md readme)
foreach(layer IN LISTS CIPHERLET_LAYERS CIPHERLET_OTHER_PLATFORM_LAYERS)
  string(FIND "${architecture}" "`platform/${layer}/`" at)
  if(at EQUAL -1)
    problem("docs/architecture.md does not name the layer `platform/${layer}/`")
  endif()
  string(FIND "${readme}" "| `platform/${layer}/` (`${layer}`" at)
  if(at EQUAL -1)
    problem("README.md's table of layers has no row `platform/${layer}/` (`${layer}`)")
  endif()
  file(GLOB rooms LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR}/platform/${layer} ${SOURCE_DIR}/platform/${layer}/*)
  foreach(room IN LISTS rooms)
    if(IS_DIRECTORY ${SOURCE_DIR}/platform/${layer}/${room})
      string(FIND "${architecture}" "${layer}/${room}/" at)
      if(at EQUAL -1)
        problem("docs/architecture.md does not name the room ${layer}/${room}/")
      endif()
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "The sources leave their layers:\n${problems}")
endif()
list(LENGTH files count)
message(STATUS "${count} files keep to the layers")

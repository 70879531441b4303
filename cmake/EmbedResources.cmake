# cipherlet_embed_resources(TARGET <target> FUNCTION <name> FILES <name>=<path> ...)
#
# Embeds files into <target>: at build time a generated source defines
#   const ResourceBundle& <FUNCTION>();
# (platform/resources/resource_bundle.h) whose table holds each file's bytes
# under its name, in the order given. <FUNCTION> may carry a namespace
# ("forms::NeoWinResources"); declare it yourself where it is used. Relative
# paths are taken from the calling directory. The source is regenerated when
# an input file or the list changes. Call this in the directory that creates
# <target>, which must be able to include platform/ headers (link the
# resources layer, or a layer above it).
include_guard(GLOBAL)

function(cipherlet_embed_resources)
  cmake_parse_arguments(ARG "" "TARGET;FUNCTION" "FILES" ${ARGN})
  if(NOT ARG_TARGET OR NOT ARG_FUNCTION OR NOT ARG_FILES)
    message(FATAL_ERROR "cipherlet_embed_resources: TARGET, FUNCTION and FILES are required")
  endif()
  if(NOT TARGET ${ARG_TARGET})
    message(FATAL_ERROR "cipherlet_embed_resources: no target '${ARG_TARGET}'")
  endif()
  # A custom command's output only gets a build rule in targets of its own directory.
  get_target_property(target_dir ${ARG_TARGET} SOURCE_DIR)
  if(NOT target_dir STREQUAL CMAKE_CURRENT_SOURCE_DIR)
    message(FATAL_ERROR "cipherlet_embed_resources: call it in ${target_dir}, where '${ARG_TARGET}' is made")
  endif()
  if(NOT ARG_FUNCTION MATCHES "^([A-Za-z_][A-Za-z0-9_]*::)*[A-Za-z_][A-Za-z0-9_]*$")
    message(FATAL_ERROR "cipherlet_embed_resources: '${ARG_FUNCTION}' is not a C++ function name")
  endif()

  set(manifest "")
  set(paths "")
  set(names "")
  foreach(file IN LISTS ARG_FILES)
    if(NOT file MATCHES "^([A-Za-z0-9_.+/-]+)=(.+)$")
      message(FATAL_ERROR "cipherlet_embed_resources: '${file}' is not <name>=<path> "
                          "(names use letters, digits and _ . + / -)")
    endif()
    set(name "${CMAKE_MATCH_1}")
    cmake_path(ABSOLUTE_PATH CMAKE_MATCH_2 BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE path)
    if(name IN_LIST names)
      message(FATAL_ERROR "cipherlet_embed_resources: the name '${name}' is given twice")
    endif()
    if(NOT EXISTS "${path}" OR IS_DIRECTORY "${path}")
      message(FATAL_ERROR "cipherlet_embed_resources: no file '${path}' for '${name}'")
    endif()
    list(APPEND names "${name}")
    list(APPEND paths "${path}")
    string(APPEND manifest "${name}=${path}\n")
  endforeach()

  string(REPLACE "::" "_" stem "${ARG_FUNCTION}")
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/embedded)
  set(output ${out_dir}/${stem}.cpp)
  set(manifest_file ${out_dir}/${stem}.manifest)
  # Rewritten only when the list changes, so that an unchanged list does not
  # regenerate the source at every configure.
  set(old_manifest "")
  if(EXISTS ${manifest_file})
    file(READ ${manifest_file} old_manifest)
  endif()
  if(NOT old_manifest STREQUAL manifest)
    file(WRITE ${manifest_file} "${manifest}")
  endif()

  set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/GenerateResourceSource.cmake)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest_file} -DOUTPUT=${output} -DFUNCTION=${ARG_FUNCTION}
            -P ${script}
    DEPENDS ${manifest_file} ${paths} ${script}
    COMMENT "Embedding resources for ${ARG_FUNCTION}"
    VERBATIM)
  target_sources(${ARG_TARGET} PRIVATE ${output})
endfunction()

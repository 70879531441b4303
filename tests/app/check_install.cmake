# Installs the build tree into a staging directory (DESTDIR) under a prefix
# and checks that the program, its manual page, desktop entry, metadata,
# icons and licence are where a desktop and man look for them, and that the
# installed desktop entry and metadata pass their validators.
#   cmake -DBUILD_DIR=<build tree> -DSTAGE_DIR=<scratch directory> -P check_install.cmake
cmake_minimum_required(VERSION 3.25)

set(prefix /opt/cipherlet)
file(REMOVE_RECURSE ${STAGE_DIR})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGE_DIR} ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result}):\n${output}")
endif()
set(root ${STAGE_DIR}${prefix})

# Four bytes that start the file, as hex.
function(file_magic out path)
  file(READ ${path} magic LIMIT 4 HEX)
  set(${out} ${magic} PARENT_SCOPE)
endfunction()

file_magic(magic ${root}/bin/cipherlet)
if(NOT magic STREQUAL "7f454c46")
  message(FATAL_ERROR "bin/cipherlet is missing or not an ELF executable")
endif()
execute_process(COMMAND test -x ${root}/bin/cipherlet RESULT_VARIABLE not_executable)
if(not_executable)
  message(FATAL_ERROR "bin/cipherlet is not executable")
endif()

foreach(path
    share/applications/io.keltmere.Cipherlet.desktop
    share/metainfo/io.keltmere.Cipherlet.metainfo.xml
    share/man/man1/cipherlet.1
    share/icons/hicolor/scalable/apps/cipherlet.svg
    share/doc/cipherlet/LICENSE
    share/doc/cipherlet/CHANGELOG.md)
  if(NOT EXISTS ${root}/${path})
    message(FATAL_ERROR "${path} was not installed")
  endif()
endforeach()

# The validators a distribution runs, on the files as installed.
foreach(check
    "desktop-file-validate;${root}/share/applications/io.keltmere.Cipherlet.desktop"
    "appstreamcli;validate;--no-net;${root}/share/metainfo/io.keltmere.Cipherlet.metainfo.xml")
  execute_process(COMMAND ${check} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    list(GET check 0 tool)
    message(FATAL_ERROR "${tool} refuses the installed file (${result}):\n${output}")
  endif()
endforeach()

# The metadata names the real licence, has a screenshot and warns that the
# cipher is broken.
file(READ ${root}/share/metainfo/io.keltmere.Cipherlet.metainfo.xml metainfo)
foreach(pattern "<project_license>MIT</project_license>" "<screenshot type=\"default\">" "<image[^>]*>https?://[^<]+\\.png</image>"
                "RC4 is a broken cipher")
  if(NOT metainfo MATCHES "${pattern}")
    message(FATAL_ERROR "the AppStream metadata lacks ${pattern}")
  endif()
endforeach()

# The manual page covers what the program's help does.
file(READ ${root}/share/man/man1/cipherlet.1 manual)
foreach(section "SH SYNOPSIS" "SH OPTIONS" "SH EXIT STATUS" "RC4 is broken" "code page 936" "key\\-file")
  string(FIND "${manual}" "${section}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the manual page lacks '${section}'")
  endif()
endforeach()
file(STRINGS ${root}/share/applications/io.keltmere.Cipherlet.desktop exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=cipherlet")
  message(FATAL_ERROR "the desktop entry starts '${exec}', not the installed cipherlet")
endif()

# Each icon is a PNG of its directory's size (width and height follow the
# 8-byte signature and the IHDR chunk header).
foreach(size 16 24 32 48 64 128 256)
  set(icon ${root}/share/icons/hicolor/${size}x${size}/apps/cipherlet.png)
  if(NOT EXISTS ${icon})
    message(FATAL_ERROR "the ${size}x${size} icon was not installed")
  endif()
  file(READ ${icon} header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 0 16 signature)
  string(SUBSTRING "${header}" 32 8 width_hex)
  string(SUBSTRING "${header}" 40 8 height_hex)
  math(EXPR width "0x${width_hex}")
  math(EXPR height "0x${height_hex}")
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size OR NOT height EQUAL size)
    message(FATAL_ERROR "${icon} is not a ${size}x${size} PNG (${width}x${height})")
  endif()
endforeach()

file(REMOVE_RECURSE ${STAGE_DIR})

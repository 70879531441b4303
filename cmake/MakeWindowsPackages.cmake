# cmake -DSOURCE_DIR=.. -DPROGRAMS=<exe;...> -DVERSION=1.2.3.4 -DAPP_ID=..
#       -DHOME_PAGE=.. -DHELP_PAGE=.. -DOUTPUT_DIR=.. -DWORK_DIR=.. -DWIXL=.. -DMSIBUILD=.. -DICOTOOL=..
#       -P MakeWindowsPackages.cmake
# Stages the programs with README.txt and LICENSE.txt, and writes
# OUTPUT_DIR/Cipherlet-VERSION-x64.msi and .zip from them.
foreach(var SOURCE_DIR PROGRAMS VERSION APP_ID HOME_PAGE HELP_PAGE OUTPUT_DIR WORK_DIR WIXL MSIBUILD ICOTOOL)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "MakeWindowsPackages.cmake: ${var} is not given")
  endif()
endforeach()

set(stage ${WORK_DIR}/Cipherlet)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${stage})
foreach(program IN LISTS PROGRAMS)
  file(COPY ${program} DESTINATION ${stage})
endforeach()
file(COPY_FILE ${SOURCE_DIR}/LICENSE ${stage}/LICENSE.txt)
# README.txt for Windows users: UTF-8 with a byte-order mark (so that
# Notepad of any version shows the Chinese) and CRLF line ends.
configure_file(${SOURCE_DIR}/packaging/windows/README.txt.in ${stage}/README.txt @ONLY NEWLINE_STYLE CRLF)

# Run in WORK_DIR: wixl takes the files it packs by relative paths only.
function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_QUIET)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command}: ${status}\n${errors}")
  endif()
endfunction()

# The uninstall entry's icon, every size of the application's icon.
set(icon ${WORK_DIR}/cipherlet.ico)
set(pngs "")
foreach(size 16 24 32 48 64 128 256)
  list(APPEND pngs ${SOURCE_DIR}/app/icons/cipherlet-${size}.png)
endforeach()
run(${ICOTOOL} -c -o ${icon} ${pngs})

set(name Cipherlet-${VERSION}-x64)
set(msi ${OUTPUT_DIR}/${name}.msi)
file(REMOVE ${msi})
run(${WIXL} -a x64 -D Version=${VERSION} -D HomePage=${HOME_PAGE} -D HelpPage=${HELP_PAGE} -D Icon=cipherlet.ico -D Programs=Cipherlet -D Documents=Cipherlet
    -o ${msi} ${SOURCE_DIR}/packaging/windows/cipherlet.wxs)
# The Start menu shortcut's AppUserModelID, a table wixl does not write.
set(CIPHERLET_APP_ID ${APP_ID})
configure_file(${SOURCE_DIR}/packaging/windows/shortcut_app_id.idt.in ${WORK_DIR}/MsiShortcutProperty.idt @ONLY)
run(${MSIBUILD} ${msi} -i ${WORK_DIR}/MsiShortcutProperty.idt)

set(zip ${OUTPUT_DIR}/${name}.zip)
file(REMOVE ${zip})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip Cipherlet
  WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "making ${zip} failed: ${status}")
endif()

# The Windows packages: `cmake --build <dir> --target windows_packages`
# makes Cipherlet-<version>-x64.msi (wixl, packaging/windows/) and
# Cipherlet-<version>-x64.zip (the programs, README and licence) beside the
# programs, with cmake/MakeWindowsPackages.cmake, which the install test
# also runs to make a newer version's installer. Both carry the window
# program cipherlet.exe and the console program cipherlet.com.
find_program(CIPHERLET_WIXL wixl REQUIRED)
find_program(CIPHERLET_MSIBUILD msibuild REQUIRED)
find_program(CIPHERLET_ICOTOOL icotool REQUIRED)

set(CIPHERLET_WINDOWS_PACKAGE_ARGS
  -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
  -DPROGRAMS=$<TARGET_FILE:cipherlet>$<SEMICOLON>$<TARGET_FILE:cipherlet_console>
  -DAPP_ID=${CIPHERLET_APP_ID}
  -DHOME_PAGE=http://${CIPHERLET_WEB_HOST} -DHELP_PAGE=http://${CIPHERLET_WEB_HOST}/showsoft.asp?id=64
  -DWIXL=${CIPHERLET_WIXL} -DMSIBUILD=${CIPHERLET_MSIBUILD} -DICOTOOL=${CIPHERLET_ICOTOOL}
  CACHE INTERNAL "What cmake/MakeWindowsPackages.cmake is given")
set(msi ${PROJECT_BINARY_DIR}/Cipherlet-${PROJECT_VERSION}-x64.msi)
set(zip ${PROJECT_BINARY_DIR}/Cipherlet-${PROJECT_VERSION}-x64.zip)
add_custom_command(OUTPUT ${msi} ${zip}
  COMMAND ${CMAKE_COMMAND} ${CIPHERLET_WINDOWS_PACKAGE_ARGS} -DVERSION=${PROJECT_VERSION}
          -DOUTPUT_DIR=${PROJECT_BINARY_DIR} -DWORK_DIR=${PROJECT_BINARY_DIR}/package-stage
          -P ${PROJECT_SOURCE_DIR}/cmake/MakeWindowsPackages.cmake
  DEPENDS cipherlet cipherlet_console ${PROJECT_SOURCE_DIR}/cmake/MakeWindowsPackages.cmake
          ${PROJECT_SOURCE_DIR}/packaging/windows/cipherlet.wxs
          ${PROJECT_SOURCE_DIR}/packaging/windows/shortcut_app_id.idt.in
          ${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in ${PROJECT_SOURCE_DIR}/LICENSE
  COMMENT "Making the Windows installer and zip"
  VERBATIM)
add_custom_target(windows_packages DEPENDS ${msi} ${zip})

# The two Windows programs, from the same sources and resources:
#   cipherlet.exe  the window subsystem, for Explorer, the Start menu and
#                  shortcuts: no console appears;
#   cipherlet.com  the console subsystem, which cmd.exe and PowerShell find
#                  first for "cipherlet" (PATHEXT lists .COM before .EXE):
#                  the command prints in the console and the prompt waits.
# Included from app/CMakeLists.txt.
enable_language(RC)

# The icon from the artwork's PNG icons: bitmaps up to 48 pixels for every
# Windows version, and the larger sizes stored as PNG, as Windows Vista and
# later read them.
find_program(CIPHERLET_ICOTOOL icotool REQUIRED)
set(icon_dir ${CMAKE_CURRENT_SOURCE_DIR}/icons)
set(icon_args "")
set(icon_files "")
foreach(size 16 24 32 48)
  list(APPEND icon_args ${icon_dir}/cipherlet-${size}.png)
  list(APPEND icon_files ${icon_dir}/cipherlet-${size}.png)
endforeach()
foreach(size 64 128 256)
  list(APPEND icon_args --raw=${icon_dir}/cipherlet-${size}.png)
  list(APPEND icon_files ${icon_dir}/cipherlet-${size}.png)
endforeach()
set(CIPHERLET_ICO ${CMAKE_CURRENT_BINARY_DIR}/cipherlet.ico)
add_custom_command(OUTPUT ${CIPHERLET_ICO}
  COMMAND ${CIPHERLET_ICOTOOL} --create --output=${CIPHERLET_ICO} ${icon_args}
  DEPENDS ${icon_files}
  COMMENT "Icon cipherlet.ico from the artwork's PNG icons"
  VERBATIM)

string(REPLACE "." "," CIPHERLET_VERSION_COMMAS "${PROJECT_VERSION}")
set(CIPHERLET_FILE_VERSION "${PROJECT_VERSION}")
set(CIPHERLET_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/cipherlet.manifest)
configure_file(windows/cipherlet.manifest ${CIPHERLET_MANIFEST} @ONLY)
configure_file(windows/cipherlet.rc.in ${CMAKE_CURRENT_BINARY_DIR}/cipherlet.rc @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/cipherlet.rc PROPERTIES
  OBJECT_DEPENDS "${CIPHERLET_ICO};${CIPHERLET_MANIFEST}")

# The Windows ends of the command line: the wide-character arguments and
# the standard handles as consoles or UTF-8 byte streams; and the
# application's ID for the task bar.
add_library(app_windows_console STATIC
  windows/application_id.cpp
  windows/input_decoding.cpp
  windows/standard_stream_buffers.cpp
  windows/wide_command_line.cpp)
target_include_directories(app_windows_console PUBLIC ${PROJECT_SOURCE_DIR})
# app_command_line holds the UTF-16 conversions, which its key files need too.
target_link_libraries(app_windows_console PUBLIC app_command_line shell32 ole32)

foreach(program cipherlet cipherlet_console)
  add_executable(${program} windows/main.cpp ${CMAKE_CURRENT_BINARY_DIR}/cipherlet.rc)
  target_link_libraries(${program} PRIVATE app_program app_windows_console a11y_windows)
  target_compile_definitions(${program} PRIVATE CIPHERLET_APP_ID="${CIPHERLET_APP_ID}")
  set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
endforeach()
set_target_properties(cipherlet PROPERTIES WIN32_EXECUTABLE ON)
# A failure to open the window: a message box from the window program, the
# console's standard error from the console program.
target_sources(cipherlet PRIVATE windows/startup_failure_message_box.cpp)
target_sources(cipherlet_console PRIVATE windows/startup_failure_console.cpp)
set_target_properties(cipherlet_console PROPERTIES OUTPUT_NAME cipherlet SUFFIX .com)

# The web version (cmake/emscripten.cmake): the program as WebAssembly with
# the page around it, a folder of static files in ${PROJECT_BINARY_DIR}/site
# that any web server can serve as it is:
#   index.html             the page: the window's screen, the hidden text
#                          field, the message box, the page shown at the end
#   cipherlet.js, .wasm    the program
#   cipherlet.data         its first fonts: the captions' cut of AR PL UMing
#                          with its bitmap strikes, and the European scripts
#                          of DejaVu Sans
#   fonts/                 the whole of both faces, in pieces
#   manifest.webmanifest, sw.js, icons/   installing and working offline
set(site ${PROJECT_BINARY_DIR}/site)
set(fonts ${CMAKE_CURRENT_BINARY_DIR}/fonts)

# The Song face cut to the characters of the captions, hints and menu, its
# 11- to 16-pixel bitmap strikes kept (pyftsubset drops them by default).
find_program(CIPHERLET_PYFTSUBSET pyftsubset REQUIRED)
find_program(CIPHERLET_PYTHON NAMES python3 REQUIRED)
set(CIPHERLET_UMING_FILE /usr/share/fonts/truetype/arphic/uming.ttc CACHE FILEPATH "AR PL UMing")
set(CIPHERLET_DEJAVU_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH "DejaVu Sans")
set(caption_sources
  ${PROJECT_SOURCE_DIR}/forms/NeoWin/NeoWin.dfm
  ${PROJECT_SOURCE_DIR}/forms/NeoWin/NeoWin.cpp
  ${PROJECT_SOURCE_DIR}/forms/rc4main/rc4main.dfm.in
  ${PROJECT_SOURCE_DIR}/platform/vcl/edit.cpp)
add_custom_command(OUTPUT ${fonts}/uming-captions.ttf ${fonts}/DejaVuSans.ttf
  COMMAND ${CMAKE_COMMAND} -E make_directory ${fonts}
  COMMAND ${CIPHERLET_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/web/caption_text.py ${caption_sources}
          > ${CMAKE_CURRENT_BINARY_DIR}/caption_text.txt
  COMMAND ${CIPHERLET_PYFTSUBSET} ${CIPHERLET_UMING_FILE} --font-number=0
          --text-file=${CMAKE_CURRENT_BINARY_DIR}/caption_text.txt --drop-tables-=EBDT,EBLC,EBSC
          --output-file=${fonts}/uming-captions.ttf
  COMMAND ${CIPHERLET_PYFTSUBSET} ${CIPHERLET_DEJAVU_FILE} --output-file=${fonts}/DejaVuSans.ttf
          --unicodes=U+0020-007E,U+00A0-024F,U+0370-04FF,U+2000-206F,U+20A0-20CF,U+2100-214F,U+2190-21FF,U+FFFD
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/caption_text.py ${caption_sources}
  COMMENT "Cutting the captions' characters out of AR PL UMing, the European scripts out of DejaVu Sans"
  VERBATIM)
add_custom_target(web_fonts DEPENDS ${fonts}/uming-captions.ttf ${fonts}/DejaVuSans.ttf)

# Asyncify instruments every function a wait might lie beneath, which by
# its own analysis is nearly all of them (every call through a pointer, and
# with C++ exceptions every call that may throw, counts); the functions that
# never reach a wait are told to it (asyncify_remove.py): a smaller, quicker
# program. The names the linker left out or the optimizer inlined, which
# would each be reported missing, are not shown (link_quietly.sh).
find_program(CIPHERLET_EMNM emnm REQUIRED)
set(asyncify_never_waits dfm text cipher app_command_line rc4main_actions)
set(asyncify_others app_program a11y_web app_startup rc4main neowin app_window app_icon backend_sdl
    a11y_tree vcl edit graphics)
set(asyncify_remove ${CMAKE_CURRENT_BINARY_DIR}/asyncify_remove.txt)
set(never_waits_files "")
foreach(library IN LISTS asyncify_never_waits)
  list(APPEND never_waits_files $<TARGET_FILE:${library}>)
endforeach()
set(others_files ${CIPHERLET_WEB_LIBS}/lib/libfreetype.a)
foreach(library IN LISTS asyncify_others)
  list(APPEND others_files $<TARGET_FILE:${library}>)
endforeach()
add_custom_command(OUTPUT ${asyncify_remove}
  COMMAND ${CIPHERLET_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/web/asyncify_remove.py ${CIPHERLET_EMNM}
          ${CMAKE_CURRENT_SOURCE_DIR}/web/asyncify_remove.txt --c ${CIPHERLET_WEB_LIBS}/lib/libjpeg.a
          --cxx ${never_waits_files} --others ${others_files} > ${asyncify_remove}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/asyncify_remove.py ${CMAKE_CURRENT_SOURCE_DIR}/web/asyncify_remove.txt
          ${asyncify_never_waits} ${asyncify_others}
  COMMENT "Listing the functions no wait lies beneath"
  VERBATIM)
add_custom_target(web_asyncify_remove DEPENDS ${asyncify_remove})

add_executable(cipherlet web/main.cpp)
target_link_libraries(cipherlet PRIVATE app_program a11y_web)
add_dependencies(cipherlet web_fonts web_asyncify_remove)
set_target_properties(cipherlet PROPERTIES
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${site}
  LINK_DEPENDS "${fonts}/uming-captions.ttf;${PROJECT_SOURCE_DIR}/platform/backend_sdl/web/web_page.js;${asyncify_remove}"
  CXX_LINKER_LAUNCHER "${CIPHERLET_EMCC_ENV};sh;${CMAKE_CURRENT_SOURCE_DIR}/web/link_quietly.sh")
target_link_options(cipherlet PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  "--preload-file=${fonts}@/fonts" "-sASYNCIFY_REMOVE=@${asyncify_remove}")

# The whole faces in pieces, for the characters the cuts lack; the program
# fetches those it reads (platform/graphics/web/web_font_pieces.h).
add_custom_command(TARGET cipherlet POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CIPHERLET_UMING_FILE} -DTARGET=${site}/fonts/uming.ttc -DPIECE=65536
          -P ${CMAKE_CURRENT_SOURCE_DIR}/web/cut_into_pieces.cmake
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CIPHERLET_DEJAVU_FILE} -DTARGET=${site}/fonts/DejaVuSans.ttf -DPIECE=65536
          -P ${CMAKE_CURRENT_SOURCE_DIR}/web/cut_into_pieces.cmake
  VERBATIM)

# The page and what installs it; sw.js names a hash of the program's files,
# so that a new build replaces the cache of the old one.
set(page_outputs "")
foreach(file index.html manifest.webmanifest icons/cipherlet-32.png icons/cipherlet-256.png icons/cipherlet.svg)
  string(REPLACE "icons/" "${CMAKE_CURRENT_SOURCE_DIR}/icons/" source "${file}")
  if(source STREQUAL file)
    set(source ${CMAKE_CURRENT_SOURCE_DIR}/web/${file})
  endif()
  add_custom_command(OUTPUT ${site}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${site}/${file}
    DEPENDS ${source} VERBATIM)
  list(APPEND page_outputs ${site}/${file})
endforeach()
add_custom_command(OUTPUT ${site}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DTEMPLATE=${CMAKE_CURRENT_SOURCE_DIR}/web/sw.js.in
          -P ${CMAKE_CURRENT_SOURCE_DIR}/web/write_service_worker.cmake
  DEPENDS cipherlet ${page_outputs} ${CMAKE_CURRENT_SOURCE_DIR}/web/sw.js.in
          ${CMAKE_CURRENT_SOURCE_DIR}/web/write_service_worker.cmake
  VERBATIM)
add_custom_target(web_site ALL DEPENDS ${site}/sw.js)

# A page for the tests' message box (tests/web/message_box_page.cpp), built
# only when asked for: cmake --build ... --target web_test_pages.
add_executable(message_box_page EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tests/web/message_box_page.cpp)
target_link_libraries(message_box_page PRIVATE backend_sdl)
set_target_properties(message_box_page PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/test-pages)
target_link_options(message_box_page PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/test-pages/index.html
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/test-pages
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/web/index.html ${PROJECT_BINARY_DIR}/test-pages/index.html
  COMMAND sed -i "s/cipherlet\\.js/message_box_page.js/; s/cipherlet\\.wasm/message_box_page.wasm/; s/navigator.serviceWorker.register('sw.js')/0/"
          ${PROJECT_BINARY_DIR}/test-pages/index.html
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/index.html
  VERBATIM)
add_custom_target(web_test_pages DEPENDS message_box_page ${PROJECT_BINARY_DIR}/test-pages/index.html)

# cmake -DSITE=<folder> -DTEMPLATE=<sw.js.in> -P write_service_worker.cmake
# Writes SITE/sw.js from TEMPLATE with the list of the site's files and a
# build name made of their contents' hash.
set(files index.html cipherlet.js cipherlet.wasm cipherlet.data manifest.webmanifest
  icons/cipherlet-32.png icons/cipherlet-256.png icons/cipherlet.svg)
set(all "")
set(list "")
foreach(file ${files})
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND all ${hash})
  string(APPEND list "  '${file}',\n")
endforeach()
string(SHA256 build "${all}")
string(SUBSTRING ${build} 0 16 BUILD)
set(FILES "${list}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)

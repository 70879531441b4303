# What every target of the web build (cmake/emscripten.cmake) shares: C++
# exceptions, which emscripten leaves out unless asked, both when compiling
# and when linking.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

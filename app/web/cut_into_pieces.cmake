# cmake -DSOURCE=<file> -DTARGET=<url path> -DPIECE=<bytes> -P cut_into_pieces.cmake
# Writes TARGET.size (the size in decimal) and TARGET.000, TARGET.001, ...
# of PIECE bytes each, unless they are there for this file already.
file(SIZE ${SOURCE} size)
if(EXISTS ${TARGET}.size)
  file(READ ${TARGET}.size kept)
  if(kept STREQUAL "${size}" AND ${TARGET}.size IS_NEWER_THAN ${SOURCE})
    return()
  endif()
endif()
get_filename_component(folder ${TARGET} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
find_program(SPLIT split REQUIRED)
execute_process(COMMAND ${SPLIT} -b ${PIECE} -d -a 3 ${SOURCE} ${TARGET}. RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot cut ${SOURCE} into pieces")
endif()
file(WRITE ${TARGET}.size "${size}")

# Run by CPack after staging the install, before the package is made: the
# files and forms Debian's policy asks for, which a plain `cmake --install`
# does not need. The licence becomes the copyright file; a Debian changelog
# entry points to CHANGELOG.md; the manual page and the changelogs are
# compressed without time stamps; programs and the modules they load are
# stripped as dh_strip strips them (symbols not needed for relocation, the .comment and .note sections;
# named notes such as the version record stay).
file(GLOB_RECURSE staged_docs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/doc/cipherlet/LICENSE")
foreach(license IN LISTS staged_docs)
  get_filename_component(doc_dir ${license} DIRECTORY)
  file(RENAME ${license} ${doc_dir}/copyright)
  file(WRITE ${doc_dir}/changelog
    "cipherlet (${CPACK_PACKAGE_VERSION}) unstable; urgency=low\n"
    "\n"
    "  * Packaged from the project's own build; its changes are in CHANGELOG.md.gz.\n"
    "\n"
    " -- ${CPACK_PACKAGE_CONTACT}  ${CPACK_CIPHERLET_RELEASE_DATE}\n")
  execute_process(COMMAND gzip -9n ${doc_dir}/changelog ${doc_dir}/CHANGELOG.md COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(GLOB_RECURSE manual_pages "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/man1/*.1")
foreach(page IN LISTS manual_pages)
  execute_process(COMMAND gzip -9n ${page} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*"
  "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/lib/cipherlet/modules/*.so")
foreach(program IN LISTS programs)
  execute_process(COMMAND ${CPACK_CIPHERLET_STRIP} --strip-unneeded --remove-section=.comment --remove-section=.note
    ${program} COMMAND_ERROR_IS_FATAL ANY)
endforeach()

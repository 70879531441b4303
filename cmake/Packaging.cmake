# A Debian package of the program: cpack -G DEB in the build tree (or
# cmake --build build --target package). Dependencies come from
# dpkg-shlibdeps; cmake/DebianPackageFiles.cmake gives the staged files the
# forms Debian wants before the package is made.
set(CPACK_PACKAGE_NAME cipherlet)
set(CPACK_PACKAGE_VENDOR "the Cipherlet authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "RC4 stream cipher demonstration on text")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Cipherlet shows the RC4 stream cipher at work on text: it encrypts a\n"
  "plaintext with a key into a line of hexadecimal digits and decrypts such\n"
  "a line back, in a small skinned window or on the command line. Text is\n"
  "handled in the Chinese code page GBK, as on the Windows original.\n"
  "\n"
  "RC4 is broken: Cipherlet is for learning how a stream cipher works, not\n"
  "for protecting anything real.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_CONTACT "the Cipherlet authors <cipherlet@keltmere.example>"
  CACHE STRING "The package maintainer, as 'Name <address>'")
set(CPACK_GENERATOR DEB)
# Stripped as Debian's dh_strip strips, in DebianPackageFiles.cmake: CPack's
# own stripping leaves the .comment and .note sections.
set(CPACK_STRIP_FILES OFF)
set(CPACK_CIPHERLET_STRIP "${CMAKE_STRIP}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "http://${CIPHERLET_WEB_HOST}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The captions are Chinese: without a CJK font they show as boxes. The
# links open pages with xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-arphic-uming, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# For DebianPackageFiles.cmake's changelog entry.
set(CPACK_CIPHERLET_RELEASE_DATE "Fri, 22 May 2009 00:00:00 +0000")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianPackageFiles.cmake)

include(CPack)

# The Debian package: `cpack -G DEB` in the build folder installs the game, its assets, the
# desktop entry, icons and metainfo under /usr.
set(CPACK_PACKAGE_NAME orbitkick)
set(CPACK_PACKAGE_VENDOR "The Orbit Kick developers")
set(CPACK_PACKAGE_CONTACT "The Orbit Kick developers <dev@orbitkick.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "physics ricochet game: kick a planet into the targets")
set(CPACK_PACKAGE_DESCRIPTION
    "Aim with the mouse, keyboard or a gamepad and kick a planet that bounces\nthrough hand-made levels into the target planets within three shots. Earn\nstars, XP and candies, and unlock costumes and weapons.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://orbitkick.org/")
# The library dependencies come from the binary itself (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")

# Debian wants a copyright file and a compressed changelog in the package's doc folder.
set(_ok_doc ${CMAKE_INSTALL_DATADIR}/doc/orbitkick)
install(FILES ${PROJECT_SOURCE_DIR}/app/debian/copyright DESTINATION ${_ok_doc})
set(_ok_changelog ${PROJECT_BINARY_DIR}/debian/changelog.gz)
add_custom_command(OUTPUT ${_ok_changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/debian
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/app/debian/changelog > ${_ok_changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/app/debian/changelog
  VERBATIM)
add_custom_target(orbitkick_debian_changelog ALL DEPENDS ${_ok_changelog})
install(FILES ${_ok_changelog} DESTINATION ${_ok_doc})

include(CPack)

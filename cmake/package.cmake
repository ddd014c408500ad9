# `make deb`: a Debian package of what cmake/install.cmake installs, under
# /usr, with its library dependencies computed by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velokin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "velokin maintainers <maintainers@velokin.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Christmas greeting intro with snow and an FM tune")
set(CPACK_PACKAGE_DESCRIPTION "A small demo-style greeting: snow falls in a wandering wind on a winter
picture, piles up on the roofs and trees and melts away again, text lines
scroll in at the bottom, stars twinkle and an FM synthesizer tune plays.")
# Not games: Debian keeps games in /usr/games, and this program is an intro
# that installs into bin/ like any other.
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
configure_file(${CMAKE_CURRENT_LIST_DIR}/package_time.cmake.in ${CMAKE_BINARY_DIR}/package_time.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/package_time.cmake)
include(CPack)

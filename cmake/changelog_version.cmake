# The project's version is the newest entry's of debian/changelog, so the
# package, a git checkout and a source tarball all report the same one.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog velokin_newest_entry LIMIT_COUNT 1)
if(NOT velokin_newest_entry MATCHES "^velokin \\(([0-9]+(\\.[0-9]+)*)\\) ")
  message(FATAL_ERROR "debian/changelog starts with no version: ${velokin_newest_entry}")
endif()
set(VELOKIN_CHANGELOG_VERSION ${CMAKE_MATCH_1})

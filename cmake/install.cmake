# What `cmake --install` puts where: the program, its data files, the menu
# entry with its icon in the desktop's places, the manual page and the
# package documents. Installing builds nothing (the Makefile's install and deb
# build velokin_installed first, as does `all`), so packaging a tree never
# rebuilds its tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

set(VELOKIN_DIST_DIR ${PROJECT_SOURCE_DIR}/dist)
set(velokin_manual ${CMAKE_BINARY_DIR}/velokin.6.gz)
set(velokin_changelog ${CMAKE_BINARY_DIR}/changelog.gz)
# -n: no name or time stamp inside, so the same source gives the same bytes.
foreach(pair "velokin.6;${velokin_manual}" "changelog;${velokin_changelog}")
  list(GET pair 0 source)
  list(GET pair 1 packed)
  add_custom_command(
    OUTPUT ${packed}
    COMMAND gzip -9n -c ${VELOKIN_DIST_DIR}/${source} > ${packed}
    DEPENDS ${VELOKIN_DIST_DIR}/${source}
    COMMENT "Compressing ${source}")
endforeach()
add_custom_target(velokin_installed ALL DEPENDS ${velokin_manual} ${velokin_changelog})
add_dependencies(velokin_installed velokin velokin_icons)

install(TARGETS velokin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${VELOKIN_OUTPUT_DIR}/velokin.002 ${VELOKIN_OUTPUT_DIR}/velokin.001
        DESTINATION ${CMAKE_INSTALL_DATADIR}/velokin)
install(FILES ${VELOKIN_DIST_DIR}/velokin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${VELOKIN_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        FILES_MATCHING PATTERN "*.png")
install(FILES ${velokin_manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${VELOKIN_DIST_DIR}/copyright ${velokin_changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${VELOKIN_DIST_DIR}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME velokin)

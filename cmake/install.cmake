# What `cmake --install` puts where: the program, its data files, the menu
# entry with its icon in the desktop's places, the manual page and the
# package documents. Installing builds nothing (the Makefile's install and deb
# build velokin_installed first, as does `all`), so packaging a tree never
# rebuilds its tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

set(VELOKIN_DIST_DIR ${PROJECT_SOURCE_DIR}/dist)
# The changelog and the copyright file are the Debian source package's, in
# the form its tools read.
set(VELOKIN_DEBIAN_DIR ${PROJECT_SOURCE_DIR}/debian)
set(velokin_manual ${CMAKE_BINARY_DIR}/velokin.6.gz)
set(velokin_changelog ${CMAKE_BINARY_DIR}/changelog.gz)
# -n: no name or time stamp inside, so the same source gives the same bytes.
foreach(pair "${VELOKIN_DIST_DIR}/velokin.6;${velokin_manual}" "${VELOKIN_DEBIAN_DIR}/changelog;${velokin_changelog}")
  list(GET pair 0 source)
  list(GET pair 1 packed)
  add_custom_command(
    OUTPUT ${packed}
    COMMAND gzip -9n -c ${source} > ${packed}
    DEPENDS ${source}
    COMMENT "Compressing ${source}")
endforeach()
add_custom_target(velokin_installed ALL DEPENDS ${velokin_manual} ${velokin_changelog})
add_dependencies(velokin_installed velokin velokin_icons)

install(TARGETS velokin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The compiler's name and version in .comment is of no use to the program;
# packaging strips symbols, not that section, so it goes here.
install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/velokin\"
                              COMMAND_ERROR_IS_FATAL ANY)")
install(FILES ${VELOKIN_OUTPUT_DIR}/velokin.002 ${VELOKIN_OUTPUT_DIR}/velokin.001
        DESTINATION ${CMAKE_INSTALL_DATADIR}/velokin)
install(FILES ${VELOKIN_DIST_DIR}/velokin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The software centres' entry: named after its AppStream ID, as they look it up.
install(FILES ${VELOKIN_DIST_DIR}/org.example.velokin.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${VELOKIN_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        FILES_MATCHING PATTERN "*.png")
install(FILES ${velokin_manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${VELOKIN_DEBIAN_DIR}/copyright ${velokin_changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
# A lintian override means something only inside a Debian package, which is
# staged (DESTDIR) under /usr: cpack's and debhelper's installs get it, an
# install onto this machine (/usr/local, or even /usr) does not.
install(CODE "
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\" AND NOT \"\$ENV{DESTDIR}\" STREQUAL \"\")
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/lintian/overrides\"
         TYPE FILE RENAME velokin FILES \"${VELOKIN_DIST_DIR}/lintian-overrides\")
  endif()")
# Last: the list of what an install onto this machine put where, for `make
# uninstall` (a staged install, a package's, leaves the list alone).
install(CODE "
  if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
    set(list \"\$ENV{VELOKIN_INSTALLED_LIST}\")
    if(list STREQUAL \"\")
      set(list \"${CMAKE_BINARY_DIR}/installed_files.txt\")
    endif()
    string(REPLACE \";\" \"\\n\" files \"\${CMAKE_INSTALL_MANIFEST_FILES}\")
    file(WRITE \"\${list}\" \"\${files}\\n\")
  endif()")

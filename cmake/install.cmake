# What `cmake --install` puts where: the program and the recorder (when it is
# built), the data files, the menu entry with its icon in the desktop's
# places, the manual pages and the package documents. Installing builds
# nothing (the Makefile's install builds velokin_installed first, as does
# `all`), so packaging a tree never rebuilds its tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
# The folders an install makes are 0755 whatever the umask of whoever
# installs or packages (a group-writable one would give 0775).
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(VELOKIN_DIST_DIR ${PROJECT_SOURCE_DIR}/dist)
# The changelog and the copyright file are the Debian source package's, in
# the form its tools read.
set(VELOKIN_DEBIAN_DIR ${PROJECT_SOURCE_DIR}/debian)
set(velokin_programs velokin)
if(VELOKIN_RECORDER)
  list(APPEND velokin_programs velokin_record)
endif()
# -n: no name or time stamp inside, so the same source gives the same bytes.
function(velokin_pack source packed)
  add_custom_command(
    OUTPUT ${packed}
    COMMAND gzip -9n -c ${source} > ${packed}
    DEPENDS ${source}
    COMMENT "Compressing ${source}")
endfunction()
set(velokin_manuals)
foreach(program IN LISTS velokin_programs)
  velokin_pack(${VELOKIN_DIST_DIR}/${program}.6 ${CMAKE_BINARY_DIR}/${program}.6.gz)
  list(APPEND velokin_manuals ${CMAKE_BINARY_DIR}/${program}.6.gz)
endforeach()
set(velokin_changelog ${CMAKE_BINARY_DIR}/changelog.gz)
velokin_pack(${VELOKIN_DEBIAN_DIR}/changelog ${velokin_changelog})
add_custom_target(velokin_installed ALL DEPENDS ${velokin_manuals} ${velokin_changelog})
add_dependencies(velokin_installed ${velokin_programs} velokin_icons)

set(velokin_icon_folders)
foreach(size IN LISTS VELOKIN_ICON_SIZES)
  list(APPEND velokin_icon_folders ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
set(velokin_manifest ${VELOKIN_INSTALL_DATA}/installed-files.txt)
# First: which of the folders the install fills are not there yet.
install(CODE "set(velokin_install_folders ${VELOKIN_INSTALL_PROGRAMDIR} ${VELOKIN_INSTALL_DATA}
                  ${CMAKE_INSTALL_DATADIR}/applications ${CMAKE_INSTALL_DATADIR}/metainfo
                  ${velokin_icon_folders} ${CMAKE_INSTALL_MANDIR}/man6 ${CMAKE_INSTALL_DOCDIR})")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/install_begin.cmake)

install(TARGETS ${velokin_programs} RUNTIME DESTINATION ${VELOKIN_INSTALL_PROGRAMDIR})
# The compiler's name and version in .comment is of no use to the programs;
# packaging strips symbols, not that section, so it goes here.
foreach(program IN LISTS velokin_programs)
  install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VELOKIN_INSTALL_PROGRAMDIR}/${program}\"
                                COMMAND_ERROR_IS_FATAL ANY)")
endforeach()
install(FILES ${VELOKIN_OUTPUT_DIR}/velokin.002 ${VELOKIN_OUTPUT_DIR}/velokin.001 DESTINATION ${VELOKIN_INSTALL_DATA})
install(FILES ${VELOKIN_DIST_DIR}/velokin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The software centres' entry: named after its AppStream ID, as they look it up.
install(FILES ${VELOKIN_DIST_DIR}/org.example.velokin.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS VELOKIN_ICON_SIZES)
  install(FILES ${VELOKIN_ICON_DIR}/hicolor/${size}x${size}/apps/velokin.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${velokin_manuals} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${VELOKIN_DEBIAN_DIR}/copyright ${velokin_changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
# A lintian override means something only inside a Debian package, which is
# staged (DESTDIR) under /usr: debhelper's install gets it, an install onto
# this machine (/usr/local, or even /usr) does not.
install(CODE "
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\" AND NOT \"\$ENV{DESTDIR}\" STREQUAL \"\")
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/lintian/overrides\"
         TYPE FILE RENAME velokin FILES \"${VELOKIN_DIST_DIR}/lintian-overrides\")
  endif()")
# Last: the list of what an install onto this machine put where, and the
# folders it made, for `make uninstall`; kept in the installed data folder,
# so it outlives the build tree (a staged install, a package's, has none).
install(CODE "set(velokin_manifest \"\${CMAKE_INSTALL_PREFIX}/${velokin_manifest}\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/install_end.cmake)

# `make uninstall`: cmake -DPREFIX=... -P uninstall.cmake. Removes every file
# the install under PREFIX listed in its manifest (cmake/install_end.cmake),
# then the folders that install made, once they are empty, so a file of
# someone else's keeps its folder. With no manifest there is nothing to do.
# Where cmake/install.cmake writes it: the installed data folder.
set(manifest "${PREFIX}/share/games/velokin/installed-files.txt")
if(NOT EXISTS "${manifest}")
  message(STATUS "Nothing to uninstall: no install under ${PREFIX} (no ${manifest})")
  return()
endif()
file(STRINGS "${manifest}" entries)
set(folders)
foreach(entry IN LISTS entries)
  if(entry MATCHES "^(.+)/$")
    list(APPEND folders "${CMAKE_MATCH_1}")
  elseif(EXISTS "${entry}" OR IS_SYMLINK "${entry}")
    message(STATUS "Removing ${entry}")
    file(REMOVE "${entry}")
  endif()
endforeach()
file(REMOVE "${manifest}")
# Reversed, each folder comes before the folders above it.
list(SORT folders)
list(REVERSE folders)
foreach(folder IN LISTS folders)
  file(GLOB left LIST_DIRECTORIES true "${folder}/*")
  if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}" AND NOT left)
    message(STATUS "Removing ${folder}")
    file(REMOVE_RECURSE "${folder}")
  endif()
endforeach()

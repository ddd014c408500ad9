# Run by `cmake --install` before anything is put in place: of the folders
# the install fills (velokin_install_folders, under the prefix), those that
# are not there yet, with every missing folder above them, into
# velokin_made_folders, so `make uninstall` takes away what the install made
# and nothing else.
set(velokin_made_folders)
if("$ENV{DESTDIR}" STREQUAL "")
  foreach(folder IN LISTS velokin_install_folders)
    set(path "${CMAKE_INSTALL_PREFIX}/${folder}")
    while(NOT EXISTS "${path}" AND NOT path STREQUAL CMAKE_INSTALL_PREFIX)
      list(APPEND velokin_made_folders "${path}")
      get_filename_component(path "${path}" DIRECTORY)
    endwhile()
  endforeach()
endif()

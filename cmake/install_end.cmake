# Run by `cmake --install` last: writes velokin_manifest, one line for each
# file installed and one, ending in /, for each folder the install made
# (velokin_made_folders), this time or by an earlier install that the list
# still names. Only for an install onto this machine, not a staged one.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()
set(lines ${CMAKE_INSTALL_MANIFEST_FILES})
if(EXISTS "${velokin_manifest}")
  file(STRINGS "${velokin_manifest}" earlier REGEX "/$")
  list(APPEND lines ${earlier})
endif()
foreach(folder IN LISTS velokin_made_folders)
  list(APPEND lines "${folder}/")
endforeach()
list(REMOVE_DUPLICATES lines)
string(REPLACE ";" "\n" text "${lines}")
file(WRITE "${velokin_manifest}" "${text}\n")
# Read by anyone, whatever the installer's umask, like the files it lists.
execute_process(COMMAND chmod 0644 "${velokin_manifest}")

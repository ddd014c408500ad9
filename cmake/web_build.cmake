# The browser build, compiled by Emscripten: the run-time error stop and the
# program's end unwind as exceptions, and the replay library comes from the
# Debian source packages that scripts/fetch_web_deps.sh unpacked, and so
# does the QR code library.
enable_language(C)
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
include(${CMAKE_CURRENT_LIST_DIR}/web_adplug.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/web_qrencode.cmake)

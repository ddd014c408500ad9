# The version the program reports: the project's, which is the changelog's.
set(VELOKIN_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/build_version.h.in ${VELOKIN_GENERATED_DIR}/platform/desktop/build_version.h @ONLY)

# The version the program reports: the project's, and with it the commit the
# build comes from when the source is a git checkout (a source tarball has
# only the project's). Taken at configure time, which `make` repeats.
find_package(Git QUIET)
set(VELOKIN_VERSION_TEXT ${PROJECT_VERSION})
if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
  execute_process(
    COMMAND ${GIT_EXECUTABLE} describe --tags --always --dirty
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE velokin_describe
    RESULT_VARIABLE velokin_describe_result
    OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET)
  if(velokin_describe_result EQUAL 0 AND velokin_describe)
    set(VELOKIN_VERSION_TEXT "${PROJECT_VERSION} (${velokin_describe})")
  endif()
endif()
set(VELOKIN_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/build_version.h.in ${VELOKIN_GENERATED_DIR}/platform/desktop/build_version.h @ONLY)

# The QR code library, compiled for the browser from the Debian source
# package that scripts/fetch_web_deps.sh unpacked into VELOKIN_WEB_DEPS: the
# encoder alone, not its command-line tool. Provides the target
# PkgConfig::QRENCODE under the name the native build gets from pkg-config.
set(qrencode_src ${VELOKIN_WEB_DEPS}/qrencode)
if(NOT EXISTS "${qrencode_src}/qrencode.c")
  message(FATAL_ERROR "VELOKIN_WEB_DEPS must name the folder scripts/fetch_web_deps.sh filled")
endif()
# Its version, as its own CMake file states it.
file(STRINGS ${qrencode_src}/CMakeLists.txt qrencode_project REGEX "^project\\(QRencode VERSION")
string(REGEX MATCH "([0-9]+)\\.([0-9]+)\\.([0-9]+)" qrencode_version "${qrencode_project}")

add_library(qrencode_web STATIC
  ${qrencode_src}/bitstream.c ${qrencode_src}/mask.c ${qrencode_src}/mmask.c ${qrencode_src}/mqrspec.c
  ${qrencode_src}/qrencode.c ${qrencode_src}/qrinput.c ${qrencode_src}/qrspec.c ${qrencode_src}/rsecc.c
  ${qrencode_src}/split.c)
target_include_directories(qrencode_web SYSTEM PUBLIC ${qrencode_src})
# What its configure would find in the browser: strdup, no threads (the
# page calls it from one).
target_compile_definitions(qrencode_web PRIVATE
  HAVE_STRDUP=1 HAVE_LIBPTHREAD=0 STATIC_IN_RELEASE=static
  MAJOR_VERSION=${CMAKE_MATCH_1} MINOR_VERSION=${CMAKE_MATCH_2} MICRO_VERSION=${CMAKE_MATCH_3}
  VERSION="${qrencode_version}")
target_compile_options(qrencode_web PRIVATE -w)

add_library(PkgConfig::QRENCODE INTERFACE IMPORTED)
set_target_properties(PkgConfig::QRENCODE PROPERTIES INTERFACE_LINK_LIBRARIES qrencode_web)

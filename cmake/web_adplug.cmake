# The replay library and its stream library, compiled for the browser from
# the Debian source packages that scripts/fetch_web_deps.sh unpacked into
# VELOKIN_WEB_DEPS. Only the pieces the tune synth uses are built: the RAD
# replay, the Nuked OPL emulator and what they stand on. Provides the target
# PkgConfig::ADPLUG under the name the native build gets from pkg-config.
set(VELOKIN_WEB_DEPS "" CACHE PATH "Folder with the unpacked adplug and libbinio sources")
if(NOT EXISTS "${VELOKIN_WEB_DEPS}/adplug/src/rad2.cpp" OR NOT EXISTS "${VELOKIN_WEB_DEPS}/libbinio/src/binio.h.in")
  message(FATAL_ERROR "VELOKIN_WEB_DEPS must name the folder scripts/fetch_web_deps.sh filled")
endif()
set(adplug_src ${VELOKIN_WEB_DEPS}/adplug/src)
set(binio_src ${VELOKIN_WEB_DEPS}/libbinio/src)
set(web_include ${CMAKE_CURRENT_BINARY_DIR}/web_include)

# binio.h is made by libbinio's configure; these are the answers it gives on
# a 32-bit target with an ISO C++ library. The iostream wrappers stay out:
# nothing reads a tune through a stream.
set(ENABLE_STRING 1)
set(ENABLE_IOSTREAM 0)
set(ISO_STDLIB 1)
set(WITH_MATH 1)
set(TYPE_INT "long long")
set(TYPE_FLOAT "long double")
configure_file(${binio_src}/binio.h.in ${web_include}/binio.h @ONLY)
# The headers where the tune synth includes them: <adplug/...> and <binstr.h>.
file(GLOB adplug_headers ${adplug_src}/*.h)
file(COPY ${adplug_headers} DESTINATION ${web_include}/adplug)

add_library(binio_web STATIC ${binio_src}/binio.cpp ${binio_src}/binfile.cpp ${binio_src}/binstr.cpp
                             ${binio_src}/binwrap.cpp)
target_include_directories(binio_web SYSTEM PUBLIC ${web_include} ${binio_src})
target_compile_options(binio_web PRIVATE -w)

add_library(adplug_web STATIC
  ${adplug_src}/rad2.cpp ${adplug_src}/nemuopl.cpp ${adplug_src}/nukedopl.c
  ${adplug_src}/player.cpp ${adplug_src}/fprovide.cpp ${adplug_src}/debug.c)
target_include_directories(adplug_web SYSTEM PUBLIC ${web_include}/adplug)
# The library's Windows spelling of a case-blind compare.
target_compile_definitions(adplug_web PRIVATE stricmp=strcasecmp)
target_compile_options(adplug_web PRIVATE -w)
target_link_libraries(adplug_web PUBLIC binio_web)

add_library(PkgConfig::ADPLUG INTERFACE IMPORTED)
set_target_properties(PkgConfig::ADPLUG PROPERTIES INTERFACE_LINK_LIBRARIES adplug_web)
# Both are written in an older C++ ("register" variables).
set_target_properties(binio_web adplug_web PROPERTIES CXX_STANDARD 14)

# The desktop build: the program's libraries are required; the tests, the
# benchmarks and the recorder are optional parts.
option(VELOKIN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(VELOKIN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

include(cmake/hardening.cmake)

find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(ADPLUG REQUIRED IMPORTED_TARGET adplug)
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET libqrencode)

# What the program needs is required above; the tests, the benchmarks and
# the recorder each build when their libraries are there, and are left out
# with a note when not, so the program builds with its own packages alone.
option(VELOKIN_BUILD_TESTS "Build the tests (GoogleTest)" ON)
option(VELOKIN_BUILD_BENCHMARKS "Build the benchmarks (Google Benchmark)" ON)
option(VELOKIN_BUILD_RECORDER "Build the video recorder velokin_record (FFmpeg's libraries)" ON)
include(cmake/optional_parts.cmake)

include(cmake/data_files.cmake)
include(cmake/install_dirs.cmake)
include(cmake/build_version.cmake)


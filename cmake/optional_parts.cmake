# Finds what the optional parts need. VELOKIN_TESTS, VELOKIN_BENCHMARKS and
# VELOKIN_RECORDER say what this build makes: each is on when its option is
# and its libraries were found; a part left out says so in one line, with
# the Debian packages that bring it (scripts/setup.sh test installs them).
function(velokin_leave_out part packages)
  message(NOTICE "velokin: ${part} left out, for want of ${packages} (scripts/setup.sh test installs the packages)")
endfunction()

set(VELOKIN_TESTS OFF)
if(VELOKIN_BUILD_TESTS)
  find_package(GTest QUIET)
  if(GTest_FOUND)
    set(VELOKIN_TESTS ON)
    enable_testing()
    include(GoogleTest)
  else()
    velokin_leave_out("the tests" libgtest-dev)
  endif()
endif()

set(VELOKIN_BENCHMARKS OFF)
if(VELOKIN_BUILD_BENCHMARKS)
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    set(VELOKIN_BENCHMARKS ON)
  else()
    velokin_leave_out("the benchmarks" libbenchmark-dev)
  endif()
endif()

set(VELOKIN_RECORDER OFF)
if(VELOKIN_BUILD_RECORDER)
  pkg_check_modules(FFMPEG QUIET IMPORTED_TARGET libavformat libavcodec libavutil)
  if(FFMPEG_FOUND)
    set(VELOKIN_RECORDER ON)
  else()
    velokin_leave_out("the video recorder velokin_record" "libavformat-dev libavcodec-dev libavutil-dev")
  endif()
endif()

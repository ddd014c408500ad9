# Finds what the optional parts need. VELOKIN_TESTS, VELOKIN_BENCHMARKS and
# VELOKIN_RECORDER say what this build makes: each is on when its option is
# and its libraries were found; a part left out says so in one line, with
# the Debian packages that bring it (scripts/setup.sh test installs them).
if(VELOKIN_BUILD_TESTS)
  find_package(GTest QUIET)
endif()
if(VELOKIN_BUILD_BENCHMARKS)
  find_package(benchmark QUIET)
endif()
if(VELOKIN_BUILD_RECORDER)
  pkg_check_modules(FFMPEG QUIET IMPORTED_TARGET libavformat libavcodec libavutil)
endif()

function(velokin_leave_out part packages)
  message(NOTICE "velokin: ${part} left out, for want of ${packages} (scripts/setup.sh test installs the packages)")
endfunction()

# result: on when the option wanted the part and its libraries were found.
function(velokin_optional_part result wanted found part packages)
  set(on OFF)
  if(${wanted} AND ${found})
    set(on ON)
  elseif(${wanted})
    velokin_leave_out("${part}" "${packages}")
  endif()
  set(${result} ${on} PARENT_SCOPE)
endfunction()

velokin_optional_part(VELOKIN_TESTS VELOKIN_BUILD_TESTS GTest_FOUND "the tests" libgtest-dev)
velokin_optional_part(VELOKIN_BENCHMARKS VELOKIN_BUILD_BENCHMARKS benchmark_FOUND "the benchmarks" libbenchmark-dev)
velokin_optional_part(VELOKIN_RECORDER VELOKIN_BUILD_RECORDER FFMPEG_FOUND "the video recorder velokin_record"
                      "libavformat-dev libavcodec-dev libavutil-dev")
if(VELOKIN_TESTS)
  enable_testing()
  include(GoogleTest)
endif()

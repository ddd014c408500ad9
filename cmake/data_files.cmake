# The program's two data files, velokin.002 and velokin.001, are made by the
# asset builders in tools/. A target that needs them up to date depends on
# them; one that reads them at run time is also told where they lie.
function(velokin_depends_on_data_files target)
  foreach(asset velokin_picture velokin_tune)
    if(TARGET ${asset})
      add_dependencies(${target} ${asset})
    endif()
  endforeach()
endfunction()

function(velokin_reads_data_files target)
  velokin_depends_on_data_files(${target})
  target_compile_definitions(${target} PRIVATE VELOKIN_DATA_DIR="${VELOKIN_OUTPUT_DIR}")
endfunction()

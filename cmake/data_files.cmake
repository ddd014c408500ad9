# The program's two data files, velokin.002 and velokin.001, are made by the
# asset builders in tools/. A target that needs them up to date depends on
# them; one that reads them at run time is also told where they lie.
# The asset targets may be defined after the target (tools/record comes
# before tools/tune): dependencies are resolved when the build is generated.
function(velokin_depends_on_data_files target)
  add_dependencies(${target} velokin_picture velokin_tune)
endfunction()

function(velokin_reads_data_files target)
  velokin_depends_on_data_files(${target})
  target_compile_definitions(${target} PRIVATE VELOKIN_DATA_DIR="${VELOKIN_OUTPUT_DIR}")
endfunction()

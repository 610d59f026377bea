# One run of a fuzz target over its seeds: cmake -DPROGRAM=FILE -DSEEDS=DIR -DWORK=DIR
# -DSECONDS=N -P run_fuzzer.cmake. Inputs found on the way go to WORK, a crashing input to the
# artifacts folder beside the work folders. The run fails on any finding; it is skipped (77) when
# the fuzz build was skipped.
if(NOT EXISTS ${PROGRAM})
  message("${PROGRAM} is not built: skipped")
  cmake_language(EXIT 77)
endif()
get_filename_component(_artifacts ${WORK}/../../artifacts ABSOLUTE)
get_filename_component(_name ${PROGRAM} NAME)
file(MAKE_DIRECTORY ${WORK} ${_artifacts})
execute_process(COMMAND ${PROGRAM} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048
    -malloc_limit_mb=512 -print_final_stats=1 -artifact_prefix=${_artifacts}/${_name}- ${WORK} ${SEEDS}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCH "stat::number_of_executed_units: *[0-9]+" _runs "${err}")
message("${_name}: ${_runs}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${_name} found a fault (exit ${result}):\n${err}")
endif()

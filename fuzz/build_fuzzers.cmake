# Configures and builds the fuzz build (the fuzz preset, in BUILD) from a test: cmake -DSOURCE=DIR
# -DBUILD=DIR -DJOBS=N -P build_fuzzers.cmake. CMAKE_BUILD_PARALLEL_LEVEL in the environment, when
# set, is the job count instead of N. Exits with 77 (skipped) when clang cannot link a
# fuzzer (clang without its runtime libraries), and the smoke runs then skip too.
set(_probe ${BUILD}/probe)
file(MAKE_DIRECTORY ${_probe})
file(WRITE ${_probe}/probe.cpp
  "#include <cstddef>\n#include <cstdint>\nextern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n")
execute_process(COMMAND clang++ -fsanitize=fuzzer,address,undefined ${_probe}/probe.cpp -o ${_probe}/probe
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
if(NOT result EQUAL 0)
  message("clang++ cannot link a fuzzer here (no libFuzzer runtime): the fuzz smoke runs are skipped")
  cmake_language(EXIT 77)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --preset fuzz -B ${BUILD} WORKING_DIRECTORY ${SOURCE}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "configuring the fuzz build failed:\n${out}\n${err}")
endif()
if(DEFINED ENV{CMAKE_BUILD_PARALLEL_LEVEL} AND NOT "$ENV{CMAKE_BUILD_PARALLEL_LEVEL}" STREQUAL "")
  set(JOBS $ENV{CMAKE_BUILD_PARALLEL_LEVEL})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target fuzzers -j ${JOBS}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "building the fuzzers failed:\n${out}\n${err}")
endif()

# PROGRAM --renderer gles2 where no GL driver loads (LIBGL_DRIVERS_PATH points nowhere): the run
# says so in one line, draws with the CPU renderer and plays REPLAY to the end.
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env LIBGL_DRIVERS_PATH=/nonexistent GALLIUM_DRIVER=none
          ${PROGRAM} --headless --renderer gles2 --replay ${REPLAY} --data ${WORK}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(REMOVE_RECURSE ${WORK})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "status ${status}:\n${out}")
endif()
string(REPLACE ";" "," out "${out}")  # CMake lists split at semicolons
string(REGEX MATCHALL "renderer: [^\n]*" lines "${out}")
list(LENGTH lines count)
if(NOT count EQUAL 1 OR NOT lines MATCHES "^renderer: no GLES2 \\(.+\\), drawing with the CPU renderer$")
  message(FATAL_ERROR "expected one line saying why there is no GLES2, got ${count}: ${lines}")
endif()
